#pragma once
// Session: the stored session record ("session.json"): how often the game was started and the
// switches.
#include "game/app/Settings.h"

#include "engine/data/Reflection.h"

namespace Sources {

class Session {
public:
    int LaunchedCount = 0;
    Sources::Settings Settings;

    static void Reflect(engine::Fields<Session>& f) {
        f("LaunchedCount", &Session::LaunchedCount)("Settings", &Session::Settings);
    }
};

} // namespace Sources
