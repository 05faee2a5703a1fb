/*
 * Drives a run from a script, with one frame counter shared by the deltas and the events. For each
 * frame NextFrameDelta has to be called before PollEvents, because only PollEvents advances the
 * counter. Install hands over the world whose screen fields PollEvents then updates.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <csignal>
#include <thread>

#include "engine/app/World.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {

namespace {
// A signal handler may portably write little more than this type, so the handler only sets a flag
// for CloseRequested to read.
volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }
} // namespace

HeadlessPlatform::HeadlessPlatform(double frameDelta, ScriptedInput input, bool realTime)
    : _frameDelta(frameDelta), _input(std::move(input)), _realTime(realTime), _nextFrameAt(std::chrono::steady_clock::now()) {}

ScreenInfo HeadlessPlatform::Screen() const { return _input.ScreenOf(1).value_or(ScreenInfo{}); }

double HeadlessPlatform::NextFrameDelta() {
    const double delta = _input.DeltaOf(_frame + 1).value_or(_frameDelta);
    if (_realTime) {
        // Each deadline builds on the previous one, not on the current time, so a late wake-up
        // shortens the next wait instead of shifting all later frames.
        _nextFrameAt += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(delta));
        std::this_thread::sleep_until(_nextFrameAt);
    }
    return delta;
}

void HeadlessPlatform::PollEvents(std::vector<InputEvent>& events) {
    const std::vector<InputEvent>& due = _input.EventsOf(++_frame);
    events.insert(events.end(), due.begin(), due.end());
    std::optional<ScreenInfo> screen = _input.ScreenOf(_frame);
    if (!screen || !_world) return;
    ApplicationState& app = _world->app();
    app.screenWidth = screen->width;
    app.screenHeight = screen->height;
    app.safeArea = screen->safeArea;
}

bool HeadlessPlatform::CloseRequested() const { return g_interrupted != 0; }

void HeadlessPlatform::Install(World& world) {
    _world = &world;
    world.audio().SetBackend(std::make_unique<RecordingAudioBackend>(world.time(), false));
}

void HeadlessPlatform::CatchInterrupts() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

} // namespace engine
