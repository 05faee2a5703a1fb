#include "engine/platform/headless/HeadlessPlatform.h"

#include <csignal>
#include <thread>

namespace engine {

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnInterrupt(int) { g_interrupted = 1; }
} // namespace

HeadlessPlatform::HeadlessPlatform(double frameDelta, ScriptedInput input, bool realTime)
    : _frameDelta(frameDelta), _input(std::move(input)), _realTime(realTime), _nextFrameAt(std::chrono::steady_clock::now()) {}

double HeadlessPlatform::NextFrameDelta() {
    if (_realTime) {
        _nextFrameAt += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(_frameDelta));
        std::this_thread::sleep_until(_nextFrameAt);
    }
    return _frameDelta;
}

void HeadlessPlatform::PollEvents(std::vector<InputEvent>& events) {
    const std::vector<InputEvent>& due = _input.EventsOf(++_frame);
    events.insert(events.end(), due.begin(), due.end());
}

bool HeadlessPlatform::CloseRequested() const { return g_interrupted != 0; }

void HeadlessPlatform::CatchInterrupts() {
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
}

} // namespace engine
