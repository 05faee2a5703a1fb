#pragma once
// HeadlessPlatform: the backend without window or sound. Every frame covers the same fixed real
// time delta, so runs repeat exactly; input comes from a script (ScriptedInput). The screen is
// 1080 × 1920 pixels with a full safe area, and there is no touch screen.
//
// Implemented: fixed frame delta, scripted pointer / touch / key / focus / pause / quit events,
// optional pacing to the wall clock, SIGINT / SIGTERM as a close request.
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
    ScreenInfo Screen() const override { return ScreenInfo{}; }
    bool TouchSupported() const override { return false; }
    double NextFrameDelta() override;
    /// The n-th call gives the script's events of frame n.
    void PollEvents(std::vector<InputEvent>& events) override;
    /// True once SIGINT or SIGTERM arrived (after CatchInterrupts).
    bool CloseRequested() const override;

    /// Makes SIGINT and SIGTERM ask the run to close, as closing a window would.
    static void CatchInterrupts();

private:
    double _frameDelta;
    ScriptedInput _input;
    bool _realTime;
    int _frame = 0;
    std::chrono::steady_clock::time_point _nextFrameAt;
};

} // namespace engine
