// Cost of a level frame as the road grows: minutes of game time (default ten) of a level scene played
// headless from one press that is never let go, so the player runs without ever throwing, the level
// never ends and the road keeps every tile it lays, as in one long run. Prints, for each minute, the
// tiles laid, the objects alive, the mean CPU time per frame and the peak resident memory so far;
// then, for 300 frames at the start (after the first second) and the last 300, the instructions per
// frame (see InstructionCounter) next to the CPU time, and the end against the start (goal: at most
// 1.5 times, and at most 100k instructions at the start).
//   ./build/bench/road_bench [scene content path, default scenes/Level1] [minutes, default 10]
//   valgrind --tool=callgrind --instr-atstart=no ./build/bench/road_bench     (instruction counts)
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <string>

#include "InstructionCounter.h"
#include "engine/app/World.h"
#include "engine/data/SceneManager.h"
#include "game/level/LevelGenerator.h"

namespace {

constexpr double FrameDelta = 1.0 / 60.0;
constexpr int FramesPerMinute = 3600;
constexpr int WindowFrames = 300;
constexpr int StartWindowAt = 60;  // frames after the press

/// CPU time of this thread, ms: unlike the wall clock, hardly moved by other work on the machine.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

/// The peak resident memory of the process so far, MB.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
    return 0;
}

void PressPrimaryPointer(engine::World& world) {
    engine::InputEvent press;
    press.type = engine::InputEvent::Type::PointerDown;
    press.position = engine::Vec2(540, 900);
    world.QueueInput(press);
}

/// What a window of frames cost.
struct Window {
    double ms = 0;                        // CPU time per frame
    std::optional<double> instructions;  // per frame
    size_t objects = 0;                   // alive at its end
};

Window Measure(engine::World& world, InstructionCounter& counter) {
    Window window;
    counter.Begin();
    const double start = CpuMs();
    for (int i = 0; i < WindowFrames; ++i) world.Step(FrameDelta);
    window.ms = (CpuMs() - start) / WindowFrames;
    if (std::optional<uint64_t> count = counter.End()) window.instructions = static_cast<double>(*count) / WindowFrames;
    window.objects = world.LiveObjects().size();
    return window;
}

void Print(const char* label, const Window& w) {
    std::printf("%-6s %9.4f ms/frame", label, w.ms);
    if (w.instructions) std::printf("  %10.0f instructions/frame", *w.instructions);
    std::printf("  %6zu objects alive\n", w.objects);
}

} // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "scenes/Level1";
    const int minutes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    engine::World world;
    world.random().Seed(1);
    world.app().contentPath = BENCH_CONTENT_DIR;
    world.sceneManager().SetBuildList({scene});
    world.sceneManager().LoadScene(0);
    auto* generator = world.FindFirst<Sources::LevelGenerator>();
    if (!generator) {
        std::fprintf(stderr, "%s has no LevelGenerator\n", scene.c_str());
        return 1;
    }
    InstructionCounter counter;
    PressPrimaryPointer(world);
    std::printf("%s: %d minutes of game time at %.0f frames per second; instructions: %s\n", scene.c_str(), minutes,
                1.0 / FrameDelta, counter.Source().c_str());
    std::printf("minute  tiles  objects  mean frame (ms)  peak memory (MB)\n");
    Window first, last;
    int frame = 0;
    auto runTo = [&](int until) {
        for (; frame < until; ++frame) world.Step(FrameDelta);
    };
    auto measure = [&] {
        Window window = Measure(world, counter);
        frame += WindowFrames;
        return window;
    };
    for (int minute = 1; minute <= minutes; ++minute) {
        const double start = CpuMs();
        const int end = minute * FramesPerMinute;
        if (minute == 1) {
            runTo(StartWindowAt);
            first = measure();
        }
        if (minute == minutes) {
            runTo(end - WindowFrames);
            last = measure();
        }
        runTo(end);
        std::printf("%6d  %5d  %7zu  %15.4f  %16.1f\n", minute, generator->SectionCount(), world.LiveObjects().size(),
                    (CpuMs() - start) / FramesPerMinute, PeakMemoryMb());
    }
    Print("start", first);
    Print("end", last);
    std::printf("end against start: x%.2f in time", last.ms / first.ms);
    if (first.instructions && last.instructions) std::printf(", x%.2f in instructions", *last.instructions / *first.instructions);
    std::printf("\n");
    return 0;
}
