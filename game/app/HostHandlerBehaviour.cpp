/*
 * Measures pauses with the wall clock and passes the length on to the subscribers of the pause
 * event.
 */
#include "game/app/HostHandlerBehaviour.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::HostHandlerBehaviour, "HostHandlerBehaviour")

namespace Sources {

// Gives _pauseTime a starting value, so a resume without an earlier pause reports the time since
// creation.
void HostHandlerBehaviour::OnCreate() { _pauseTime = engine::WallClock::Now(); }

void HostHandlerBehaviour::OnApplicationPause(bool pause) {
    if (pause) _pauseTime = engine::WallClock::Now();
    _onAppPause.Raise(pause, engine::WallClock::Now() - _pauseTime);
}

} // namespace Sources
