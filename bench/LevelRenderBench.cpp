// Drawing cost of the game itself: each level scene played by the bot for 600 frames at the fixed
// frame delta, drawn by the real renderer and shown as the game shows it (the frame presenter swaps;
// frame 600 is saved as a screenshot, <temp>/level-render-SCENE-WIDTHxHEIGHT.png, to look at), at
// 540 × 960 and at 1080 × 1920. A frame is timed from the
// start of one frame to the start of the next, after glFinish, so it holds the logic, the drawing,
// the swap and the GPU's work; the first 60 frames (loading, first uploads) are left out.
//
// Each run is a process of its own (the bench starts itself once per scene and size), so that its
// peak resident memory is that of one 600-frame run. Without a display the window is SDL's
// off-screen one (EGL); under an X server (e.g. xvfb-run) it is a real window, as a player has it:
//   ./build/bench/level_render_bench
//   xvfb-run -a -s '-screen 0 1200x2000x24' ./build/bench/level_render_bench
//   ./build/bench/level_render_bench SCENE WIDTH HEIGHT [multisample|filter]
//     (one run; the edges smoothed as the driver suits, or the way named)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/app/InputHook.h"
#include "engine/app/Runner.h"
#include "engine/app/World.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/GlRenderer.h"
#include "game/autoplay/Autoplay.h"

namespace {

constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 60;

/// Times every frame (after the GPU finished it) and keeps what the renderer said it drew.
class FrameClock final : public engine::InputHook {
public:
    void BeforeFrame(engine::World& world, double, std::vector<engine::InputEvent>&) override {
        glFinish();
        auto now = std::chrono::steady_clock::now();
        const int frame = world.time().frameCount;  // the frame that just ended
        if (frame > kWarmUpFrames) {
            milliseconds.push_back(std::chrono::duration<double, std::milli>(now - _last).count());
            drawCalls.push_back(world.system<engine::GlRenderer>().stats().drawCalls);
        }
        _last = now;
    }
    std::vector<double> milliseconds;
    std::vector<double> drawCalls;

private:
    std::chrono::steady_clock::time_point _last;
};

double At(std::vector<double> values, double fraction) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(fraction * static_cast<double>(values.size() - 1))];
}

int RunOne(int scene, int width, int height, engine::EdgeSmoothing smoothing) {
    const std::string folder = (std::filesystem::temp_directory_path() / ("level-render-bench-" + std::to_string(getpid()))).string();
    // The stored level picks the scene of every level the bot plays: levels 0-4 are scene 1, 5-9 scene 2.
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/prefs.json") << "{\"pref_level\": " << 5 * (scene - 1) << "}";
    engine::RunOptions options;
    options.contentDir = BENCH_CONTENT_DIR;
    options.dataDir = folder;
    options.firstScene = scene;
    options.frames = kFrames + 1;  // the clock sees frame 600 end before frame 601
    options.seed = 3;
    options.logLevel = engine::LogLevel::Warning;
    engine::SdlPlatformOptions sdl;
    sdl.window.width = width;
    sdl.window.height = height;
    sdl.window.visible = engine::SdlGlWindow::DisplayAvailable();
    sdl.window.resizable = false;
    sdl.window.vsync = false;
    sdl.fixedDelta = options.dt;
    sdl.smoothing = smoothing;
    sdl.audio = false;
    const std::string shot = "level-render-" + std::to_string(scene) + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
    sdl.screenshot = engine::ScreenshotRequest{(std::filesystem::temp_directory_path() / shot).string(), kFrames};
    FrameClock clock;
    std::ostringstream report;
    Sources::Autoplay bot(0, *options.seed, report);
    int code = 0;
    {
        engine::SdlPlatform platform(std::move(sdl));
        code = engine::Run(options, platform, {&clock, &bot});
    }
    std::filesystem::remove_all(folder);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("scene %d  %4d x %4d  median %6.2f ms  p99 %6.2f ms  max %6.2f ms  draw calls %4.0f (p99 %4.0f)  peak RSS %4ld MB\n",
                scene, width, height, At(clock.milliseconds, 0.5), At(clock.milliseconds, 0.99), At(clock.milliseconds, 1),
                At(clock.drawCalls, 0.5), At(clock.drawCalls, 0.99), usage.ru_maxrss / 1024);
    return code;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 || argc == 5) {
        const std::string smoothing = argc == 5 ? argv[4] : "";
        if (!smoothing.empty() && smoothing != "multisample" && smoothing != "filter") {
            std::fprintf(stderr, "smoothing: multisample or filter, not %s\n", smoothing.c_str());
            return 2;
        }
        return RunOne(std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]),
                      smoothing.empty() ? engine::EdgeSmoothing::ForDriver
                      : smoothing == "filter" ? engine::EdgeSmoothing::Filter : engine::EdgeSmoothing::Multisample);
    }
    std::printf("level scenes, %d frames of autoplay each (timed from frame %d), %s\n", kFrames, kWarmUpFrames + 1,
                engine::SdlGlWindow::DisplayAvailable() ? "in a window" : "off-screen");
    std::fflush(stdout);
    int failures = 0;
    for (int scene = 1; scene <= 3; ++scene)
        for (auto [width, height] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
            std::string command = std::string(argv[0]) + " " + std::to_string(scene) + " " + std::to_string(width) + " " + std::to_string(height);
            failures += std::system(command.c_str()) != 0;
        }
    return failures ? 1 : 0;
}
