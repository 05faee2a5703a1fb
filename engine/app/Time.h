#pragma once
// Time: game time (scaled), real time, deltas, the time scale, the frame count and the fixed step.
// The world owns one TimeState; Time:: reads the current world's.

namespace engine {

struct TimeState {
    float deltaTime = 0;             // seconds of game time this frame (real delta × time scale)
    float unscaledDeltaTime = 0;     // seconds of real time this frame (clamped to maximumDeltaTime)
    double time = 0;                 // game seconds since start, at the start of this frame
    double unscaledTime = 0;         // real seconds since start, at the start of this frame
    double fixedTime = 0;            // game seconds of physics simulated so far
    float timeScale = 1;             // 0 stops game time
    float fixedDeltaTime = 0.02f;    // seconds of game time per physics step
    float maximumDeltaTime = 0.1f;   // real frame deltas are clamped to this
    int maxFixedStepsPerFrame = 8;   // physics steps are capped per frame
    int frameCount = 0;              // frames started so far (the first frame is 1)
    bool inFixedStep = false;        // inside the physics step: deltaTime reads the fixed step
};

/// The current world's clock, as game code reads it.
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
