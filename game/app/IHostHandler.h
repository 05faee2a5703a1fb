#pragma once
// IHostHandler: application events (quit, focus, pause with offline time, start, per frame, late
// frame) and routine start / stop for objects that are not scene components.
#include "engine/base/Event.h"
#include "engine/core/Routine.h"
#include "game/app/AppPauseDelegate.h"

namespace Sources {

class IHostHandler {
public:
    virtual ~IHostHandler() = default;
    /// Subscribe / unsubscribe: the application quits.
    virtual engine::Event<>& OnAppQuit() = 0;
    /// Subscribe / unsubscribe: focus gained (true) or lost (false).
    virtual engine::Event<bool>& OnAppFocus() = 0;
    /// Subscribe / unsubscribe: paused (true) or resumed (false), with the time spent paused.
    virtual engine::Event<bool, TimeSpan>& OnAppPause() = 0;
    /// Subscribe / unsubscribe: the host's first frame.
    virtual engine::Event<>& OnAppStart() = 0;
    /// Subscribe / unsubscribe: every frame.
    virtual engine::Event<>& OnUpdate() = 0;
    /// Subscribe / unsubscribe: every frame, after all per-frame work.
    virtual engine::Event<>& OnLateUpdate() = 0;
    virtual void StartRoutine(engine::Routine routine) = 0;
    virtual void StopRoutine(const engine::Routine& routine) = 0;
};

} // namespace Sources
