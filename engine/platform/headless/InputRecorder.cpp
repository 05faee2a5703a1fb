/*
 * Copies each frame's input into a ScriptedInput as the run goes on, and hands out or saves that
 * script with an end frame added.
 */
#include "engine/platform/headless/InputRecorder.h"

#include <stdexcept>

#include "engine/app/World.h"
#include "engine/data/AtomicFile.h"

namespace engine {

InputRecorder::InputRecorder(double fixedDelta, uint64_t seed) : _fixedDelta(fixedDelta) { _script.SetSeed(seed); }

void InputRecorder::BeforeFrame(World& world, double delta, std::vector<InputEvent>& events) {
    // The world has not counted this frame yet: a count of 0 notes frame 1.
    _lastFrame = world.time().frameCount + 1;
    if (delta != _fixedDelta) _script.SetDelta(_lastFrame, delta);
    const ApplicationState& app = world.app();
    // _screen begins at ScreenInfo's defaults, so a run at that size records no screen entry.
    if (app.screenWidth != _screen.width || app.screenHeight != _screen.height) {
        _screen.width = app.screenWidth;
        _screen.height = app.screenHeight;
        _script.SetScreen(_lastFrame, _screen.width, _screen.height);
    }
    for (const InputEvent& e : events) _script.Add(_lastFrame, e);
}

ScriptedInput InputRecorder::Recording() const {
    ScriptedInput recording = _script;
    // With no frame noted there is no end to set, since script frames start at 1.
    if (_lastFrame > 0) recording.SetEndFrame(_lastFrame);
    return recording;
}

void InputRecorder::Save(const std::string& path) const {
    std::string error;
    if (!WriteTextFileAtomic(path, Recording().Text(), &error)) throw std::runtime_error(error);
}

} // namespace engine
