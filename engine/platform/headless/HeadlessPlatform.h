#pragma once
// HeadlessPlatform: the backend without window or sound. Every frame covers the same fixed real
// time delta, so runs repeat exactly; input comes from a script (ScriptedInput), which may also
// give a frame its own delta and change the screen (a recorded run). The screen is 1080 × 1920
// pixels with a full safe area unless the script says otherwise, and there is no touch screen.
//
// Implemented: fixed or scripted frame deltas, scripted pointer / touch / key / focus / pause /
// quit events and screen sizes, optional pacing to the wall clock, SIGINT / SIGTERM as a close
// request, silent audio without a log.
#include <chrono>

#include "engine/app/Platform.h"
#include "engine/platform/headless/ScriptedInput.h"

namespace engine {

class HeadlessPlatform final : public Platform {
public:
    /// frameDelta: seconds of real time per frame. realTime: wait so that frames follow the wall
    /// clock (for runs that only an interrupt ends); the reported delta stays frameDelta.
    HeadlessPlatform(double frameDelta, ScriptedInput input, bool realTime = false);

    std::string Name() const override { return "headless"; }
    /// The script's screen of frame 1, else 1080 × 1920.
    ScreenInfo Screen() const override;
    bool TouchSupported() const override { return false; }
    /// The script's delta for the next frame, else the fixed one.
    double NextFrameDelta() override;
    /// The n-th call gives the script's events of frame n (and its screen, if the script changes it).
    void PollEvents(std::vector<InputEvent>& events) override;
    /// True once SIGINT or SIGTERM arrived (after CatchInterrupts).
    bool CloseRequested() const override;

    /// Makes SIGINT and SIGTERM ask the run to close, as closing a window would.
    static void CatchInterrupts();
    /// Keeps the world, whose screen the script may change, and gives it a recording audio
    /// backend that keeps no log (a run may be long, and nobody reads it).
    void Install(World& world) override;

private:
    double _frameDelta;
    ScriptedInput _input;
    bool _realTime;
    int _frame = 0;
    World* _world = nullptr;
    std::chrono::steady_clock::time_point _nextFrameAt;
};

} // namespace engine
