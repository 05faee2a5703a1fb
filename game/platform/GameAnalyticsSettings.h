#pragma once
// GameAnalyticsSettings: the game-analytics client's own settings, the resource
// "GameAnalyticsSettings". Without it (or with an empty address) events stay in the local file.
#include <string>

#include "engine/data/Reflection.h"

namespace Sources::Platform {

struct GameAnalyticsSettings {
    /// Where batches of events are posted ("http://host:port/path"); empty: nowhere.
    std::string postAddress;
    /// Events per posted batch; at least 1.
    int batchSize = 20;

    static void Reflect(engine::Fields<GameAnalyticsSettings>& f) {
        f("postAddress", &GameAnalyticsSettings::postAddress)("batchSize", &GameAnalyticsSettings::batchSize);
    }
};

} // namespace Sources::Platform
