#pragma once
// Time: the current world's clock (engine/state/TimeState.h), as game code reads it.

namespace engine {

class Time {
public:
    /// Seconds of game time this frame; inside the physics step, the fixed step.
    static float deltaTime();
    /// Seconds of real time this frame.
    static float unscaledDeltaTime();
    /// Game seconds since start.
    static float time();
    /// Real seconds since start.
    static float unscaledTime();
    /// Seconds of game time per physics step.
    static float fixedDeltaTime();
    static float timeScale();
    /// Sets the time scale (0 stops game time; negative values are taken as 0).
    static void SetTimeScale(float scale);
    static int frameCount();
};

} // namespace engine
