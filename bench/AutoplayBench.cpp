// A long run of the game playing itself, in one process, as `bottlesnatch --headless --autoplay`
// runs it: N levels (default 100, every cycle position many times) from stored level 0 at a seed
// (default 2024), headless and as fast as the machine allows. Prints the bot's line per level and
// its summary, then how many levels were won within the time limits of a new player's pace (normal
// levels 2 minutes, boss levels 3) and the slowest level; the mean cost of a whole frame in CPU
// time (the bot included, and the bot's share) and the live components it works on, for each cycle
// of 15 levels, and the last full cycle against the first; and the resident memory after the first
// level, after the first cycle (every scene and template has been loaded once by then) and after
// the last level, and its peak (goal: cost and memory flat within 5 % from the first cycle to the
// last). CPU time still moves by some per cent with other work on the machine; the component count
// does not.
//   ./build/bench/autoplay_bench [levels] [seed]
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/InputHook.h"
#include "engine/app/Runner.h"
#include "engine/app/World.h"
#include "engine/data/PrefStore.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "game/autoplay/Autoplay.h"

namespace {

using Clock = std::chrono::steady_clock;

/// CPU time of this thread, ms: unlike the wall clock, hardly moved by other work on the machine.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

constexpr double kNormalLimit = 120;  // seconds of game time
constexpr double kBossLimit = 180;
constexpr int kCycle = 15;

/// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double MemoryMb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024.0;
    return 0;
}

/// Times every frame (from one call to the next) and the bot's part of it, by the stored level the
/// frame was played at; notes the resident memory when the stored level changes.
class Meter final : public engine::InputHook {
public:
    explicit Meter(engine::InputHook& bot) : _bot(bot) {}

    void BeforeFrame(engine::World& world, double delta, std::vector<engine::InputEvent>& events) override {
        // What the world holds now, counted outside the timed part.
        const double counting = CpuMs();
        const size_t components = world.FindAll<engine::Component>(true).size();
        const double start = CpuMs();
        if (_last) frames[_level].total += counting - *_last;  // the last frame, from its bot's turn to this one
        _bot.BeforeFrame(world, delta, events);
        const int level = world.prefs().GetInt("pref_level", 0);
        if (level != _level) memoryMb[level] = MemoryMb("VmRSS");
        _level = level;
        Level& spent = frames[_level];
        spent.bot += CpuMs() - start;
        spent.components += static_cast<double>(components);
        ++spent.count;
        _last = start;
    }

    struct Level {
        double total = 0;       // ms
        double bot = 0;         // ms
        double components = 0;  // live components, summed over the frames
        int count = 0;
    };
    std::map<int, Level> frames;
    std::map<int, double> memoryMb;  // resident memory when the level was stored

private:
    engine::InputHook& _bot;
    std::optional<double> _last;
    int _level = 0;
};

/// The frames of levels [first, last] together.
Meter::Level Sum(const Meter& meter, int first, int last) {
    Meter::Level sum;
    for (int level = first; level <= last; ++level) {
        auto it = meter.frames.find(level);
        if (it == meter.frames.end()) continue;
        sum.total += it->second.total;
        sum.bot += it->second.bot;
        sum.components += it->second.components;
        sum.count += it->second.count;
    }
    return sum;
}

double Mean(double ms, int frames) { return frames ? ms / frames : 0; }

} // namespace

int main(int argc, char** argv) {
    const int levels = argc > 1 ? std::atoi(argv[1]) : 100;
    const uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2024;
    char folder[] = "/tmp/autoplay-bench-XXXXXX";
    if (levels < 1 || !mkdtemp(folder)) return 1;

    engine::RunOptions options;
    options.contentDir = BENCH_CONTENT_DIR;
    options.dataDir = folder;
    options.seed = seed;
    options.headless = true;
    options.logLevel = engine::LogLevel::Warning;
    options.frames = static_cast<int>(levels * kBossLimit * 60 * 1.5);  // a bot stuck on a level ends here
    std::printf("%d levels from stored level 0 at seed %llu, headless, as fast as the machine allows\n", levels,
                static_cast<unsigned long long>(seed));
    std::fflush(stdout);

    Sources::Autoplay bot(levels, seed, std::cout);
    Meter meter(bot);
    engine::HeadlessPlatform platform(options.dt, engine::ScriptedInput());
    const Clock::time_point start = Clock::now();
    if (engine::Run(options, platform, {&meter}) != 0) return 1;
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    const std::vector<Sources::LevelResult>& results = bot.Finish();

    int inTime = 0;
    const Sources::LevelResult* slowest = nullptr;
    for (const Sources::LevelResult& r : results) {
        inTime += r.won && r.seconds <= (r.bossLevel ? kBossLimit : kNormalLimit);
        if (!slowest || r.seconds > slowest->seconds) slowest = &r;
    }
    std::printf("won within the time limits (normal %.0f s, boss %.0f s): %d of %d levels played (%.1f %%), %.1f s of wall time\n",
                kNormalLimit, kBossLimit, inTime, levels, 100.0 * inTime / levels, wall);
    if (slowest)
        std::printf("slowest level: %d (cycle position %d%s), %.1f s\n", slowest->level, slowest->level % kCycle,
                    slowest->bossLevel ? ", boss" : "", slowest->seconds);

    std::printf("frame cost by cycle, ms of CPU time a frame (the bot's part), and the live components a frame:\n");
    for (int first = 0; first < levels; first += kCycle) {
        const int last = std::min(levels, first + kCycle) - 1;
        const Meter::Level sum = Sum(meter, first, last);
        std::printf("  levels %2d-%2d  %.4f (%.4f)  %5.0f components  %d frames\n", first, last, Mean(sum.total, sum.count),
                    Mean(sum.bot, sum.count), Mean(sum.components, sum.count), sum.count);
    }
    const int lastCycle = (levels / kCycle - 1) * kCycle;
    if (lastCycle > 0) {
        const Meter::Level a = Sum(meter, 0, kCycle - 1), b = Sum(meter, lastCycle, lastCycle + kCycle - 1);
        std::printf("levels %d-%d against levels 0-%d: frame cost %+.1f %%, live components %+.1f %%\n", lastCycle,
                    lastCycle + kCycle - 1, kCycle - 1, 100.0 * (Mean(b.total, b.count) / Mean(a.total, a.count) - 1),
                    100.0 * (Mean(b.components, b.count) / Mean(a.components, a.count) - 1));
    }
    const int cycled = std::min(kCycle, levels);
    const double firstMb = meter.memoryMb[1], cycleMb = meter.memoryMb[cycled], endMb = meter.memoryMb[levels];
    std::printf("resident memory, MB: after level 0 %.1f, after level %d %.1f, after level %d %.1f (%+.1f %% from level %d), peak %.1f\n",
                firstMb, cycled - 1, cycleMb, levels - 1, endMb, 100.0 * (endMb - cycleMb) / cycleMb, cycled - 1, MemoryMb("VmHWM"));
    return 0;
}
