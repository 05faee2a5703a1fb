#pragma once
// TemporaryRunStarter: starts the level's followers (the player's and the runners' group) at the
// first press of the primary pointer. A stand-in until the hands controller starts the run itself;
// remove it from the level scenes then.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/level/FollowSpline.h"

namespace Sources {

class TemporaryRunStarter : public engine::Component {
public:
    /// The followers to start.
    std::vector<engine::Ref<FollowSpline>> followers;

    static void Reflect(engine::Fields<TemporaryRunStarter>& f) {
        f("followers", &TemporaryRunStarter::followers)("_started", &TemporaryRunStarter::_started);
    }

    /// At the first primary-pointer press, calls StartFollow on every follower.
    void Update() override;

private:
    bool _started = false;
};

} // namespace Sources
