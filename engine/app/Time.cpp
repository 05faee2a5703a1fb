/*
 * Forwards each static call to the clock of the world current at that moment, so calling with no
 * world running throws InvalidOperationError.
 */
#include "engine/app/Time.h"

#include <algorithm>

#include "engine/app/World.h"

namespace engine {

namespace {
TimeState& Clock() { return World::Current().time(); }
} // namespace

float Time::deltaTime() {
    const TimeState& t = Clock();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
// Inside a physics step this is the step's start, because fixedTime advances only after the step
// has run.
float Time::time() { return static_cast<float>(Clock().inFixedStep ? Clock().fixedTime : Clock().time); }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::fixedDeltaTime() { return Clock().fixedDeltaTime; }
float Time::timeScale() { return Clock().timeScale; }
void Time::SetTimeScale(float scale) { Clock().timeScale = std::max(0.0f, scale); }
int Time::frameCount() { return Clock().frameCount; }

} // namespace engine
