#pragma once
// TimeState: a world's clock: game time (scaled), real time, deltas, the time scale, the frame count
// and the fixed step. The world advances it at the start of each frame.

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

} // namespace engine
