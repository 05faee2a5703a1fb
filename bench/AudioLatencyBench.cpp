// Audio latency of the window build's backend: how long after the game asks SdlAudioBackend to play
// a sound its first sample leaves the mixer for the device. A post-mix hook of SDL_mixer sees each
// buffer as it goes out and notes the clock; the sound's first sample is that moment plus its place
// in the buffer. SDL's disk audio driver stands in for the sound card (it takes a buffer whenever
// the one before has played, in real time). A click every 150 ms, forty times; prints each latency
// in milliseconds and the worst against one frame at 60 frames per second.
//
//   ./build/bench/audio_latency_bench
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/platform/sdl/SdlAudioBackend.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Heard {
    std::mutex lock;
    bool waiting = false;         // a click was asked for and has not been heard yet
    Clock::time_point asked;
    std::vector<double> latencies;  // milliseconds
};

/// The post-mix hook: the first loud sample of a buffer after a click was asked for.
void OnMixed(void* user, Uint8* stream, int length) {
    const Clock::time_point now = Clock::now();
    auto* heard = static_cast<Heard*>(user);
    std::lock_guard<std::mutex> guard(heard->lock);
    if (!heard->waiting) return;
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < length / 4; ++i)  // stereo frames
        if (samples[2 * i] > 8000) {
            const double seconds = std::chrono::duration<double>(now - heard->asked).count() + i / 44100.0;
            heard->latencies.push_back(1000 * seconds);
            heard->waiting = false;
            return;
        }
}

} // namespace

int main() {
    const std::string file = (std::filesystem::temp_directory_path() / "bottlesnatch-latency.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);

    auto click = std::make_shared<engine::AudioClip>("click", 44100, 1, std::vector<int16_t>(2205, 16000));  // 50 ms
    constexpr int kClicks = 40;
    Heard heard;
    auto backend = std::make_unique<engine::SdlAudioBackend>();
    Mix_SetPostMix(&OnMixed, &heard);
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kClicks; ++i) {
        std::this_thread::sleep_until(start + std::chrono::milliseconds(100 + 150 * i));
        {
            std::lock_guard<std::mutex> guard(heard.lock);
            heard.waiting = true;
            heard.asked = Clock::now();
        }
        backend->Play(click, 1, false);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Mix_SetPostMix(nullptr, nullptr);
    backend.reset();
    std::filesystem::remove(file);

    std::vector<double> sorted = heard.latencies;
    if (sorted.size() != kClicks) {
        std::fprintf(stderr, "heard %zu of %d clicks\n", sorted.size(), kClicks);
        return 1;
    }
    std::sort(sorted.begin(), sorted.end());
    std::printf("latency ms: min %.1f, median %.1f, max %.1f; one frame at 60 fps: 16.7 (%s)\n", sorted.front(),
                sorted[sorted.size() / 2], sorted.back(), sorted.back() <= 1000.0 / 60 ? "within" : "beyond");
    return 0;
}
