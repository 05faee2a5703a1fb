// Cost of a level as its road grows: ten minutes of game time of a level scene played headless
// (one press starts the run), printing the mean frame cost of each minute and the tiles laid, so
// the cost at the start and at the end can be compared.
//   ./build/bench/road_bench [scene content path, default scenes/Level1]
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/app/World.h"
#include "engine/data/SceneManager.h"
#include "game/level/LevelGenerator.h"

namespace {

constexpr double FrameDelta = 1.0 / 60.0;
constexpr int FramesPerMinute = 3600;
constexpr int Minutes = 10;

void PressPrimaryPointer(engine::World& world) {
    engine::InputEvent press;
    press.type = engine::InputEvent::Type::PointerDown;
    press.position = engine::Vec2(540, 900);
    world.QueueInput(press);
}

} // namespace

int main(int argc, char** argv) {
    const std::string scene = argc > 1 ? argv[1] : "scenes/Level1";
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
    PressPrimaryPointer(world);
    std::printf("%s: %d minutes of game time at %.0f frames per second\n", scene.c_str(), Minutes, 1.0 / FrameDelta);
    std::printf("minute  tiles  mean frame (ms)\n");
    double first = 0, last = 0;
    for (int minute = 1; minute <= Minutes; ++minute) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FramesPerMinute; ++i) world.Step(FrameDelta);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        const double perFrame = spent.count() / FramesPerMinute;
        if (minute == 1) first = perFrame;
        last = perFrame;
        std::printf("%6d  %5d  %.4f\n", minute, generator->SectionCount(), perFrame);
    }
    std::printf("start %.4f ms/frame, end %.4f ms/frame (x%.2f), %d tiles laid\n", first, last, last / first,
                generator->SectionCount());
    return 0;
}
