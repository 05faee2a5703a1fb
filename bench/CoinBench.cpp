// Cost of coins in flight: a boss level played headless for two seconds, then its frame cost
// without coins and with 100 coins of the shipped coin template flying (far enough that none
// arrives). A cost is the best of five one-second means, to keep other work on the machine out.
// The frame with the coins should stay within 0.17 ms.
//   ./build/bench/coin_bench [coins, default 100]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/app/World.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/actors/Money.h"

namespace {

constexpr double FrameDelta = 1.0 / 60.0;
constexpr int FramesPerRun = 60;
constexpr int Runs = 5;

void PressPrimaryPointer(engine::World& world) {
    engine::InputEvent press;
    press.type = engine::InputEvent::Type::PointerDown;
    press.position = engine::Vec2(540, 900);
    world.QueueInput(press);
}

/// Milliseconds per frame: the best mean of Runs runs of FramesPerRun frames.
double FrameCost(engine::World& world) {
    double best = 1e9;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FramesPerRun; ++i) world.Step(FrameDelta);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
        best = std::min(best, spent.count() / FramesPerRun);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int coins = argc > 1 ? std::atoi(argv[1]) : 100;
    engine::World world;
    world.random().Seed(1);
    world.app().contentPath = BENCH_CONTENT_DIR;
    world.prefs().SetInt("pref_level", 4);  // a boss level
    world.sceneManager().SetBuildList({"scenes/Level1"});
    world.sceneManager().LoadScene(0);
    PressPrimaryPointer(world);
    for (int i = 0; i < 120; ++i) world.Step(FrameDelta);

    const double without = FrameCost(world);
    const engine::GameObject* coin = world.resources().Template("templates/props/Coin");
    for (int i = 0; i < coins; ++i) {
        Sources::Money* money = Sources::Money::Scatter(world, coin, engine::Vec3(0, 5, 100), 3);
        money->StartMove(engine::Vec3(0, 5, 1e5f), 10, nullptr);
    }
    const double with = FrameCost(world);
    std::printf("boss level frame: %.4f ms without coins, %.4f ms with %d coins in flight: %.4f ms for the coins\n",
                without, with, coins, with - without);
    return 0;
}
