#pragma once
// InputRecorder: writes down a run's input as a script (ScriptedInput) that replays the run headless
// to the same end: every frame's events as the world gets them (those of a window, of scripted
// input and of input hooks before it), the frame's real time delta when it is not the run's fixed
// one, the screen when it is not the headless 1080 × 1920 or when it changes, the seed and the
// last frame. It is an input hook: give it to the runner after every hook that adds input.
#include <cstdint>
#include <string>

#include "engine/app/InputHook.h"
#include "engine/platform/headless/ScriptedInput.h"

namespace engine {

class InputRecorder final : public InputHook {
public:
    /// fixedDelta: the run's fixed frame delta (seconds); seed: the seed the run was given.
    InputRecorder(double fixedDelta, uint64_t seed);

    /// Notes the frame's delta, screen and events.
    void BeforeFrame(World& world, double delta, std::vector<InputEvent>& events) override;
    /// The recording so far, ending after the last frame noted.
    ScriptedInput Recording() const;
    /// Writes the recording to path at once as a whole (the old file or the new one, never a
    /// torn one); throws std::runtime_error with the reason when it cannot.
    void Save(const std::string& path) const;

private:
    double _fixedDelta;
    ScriptedInput _script;
    ScreenInfo _screen;
    int _lastFrame = 0;
};

} // namespace engine
