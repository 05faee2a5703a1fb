// Cost of whole levels played by scripted input: ten minutes of game time from the first level
// scene, a scripted player steering the hands at the nearest runner who still has his bottle,
// drinking, throwing outside turns, and pressing the next-level button after each win. Prints the
// mean logic cost per frame of each minute (no rendering), the levels won and how long each took,
// so the cost at the start and after ten minutes can be compared (goal: at most 0.17 ms a frame,
// and at most 1.5 times the first minute's at the end).
//   ./build/bench/level_play_bench [stored level to start at, default 0]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "engine/data/SceneManager.h"
#include "game/app/Game.h"
#include "game/app/Launcher.h"
#include "game/ui/ModuleUi.h"
#include "game/ui/ScreenGame.h"
#include "support/ScriptedPlayer.h"

namespace {

constexpr double FrameDelta = 1.0 / 60.0;
constexpr int FramesPerMinute = 3600;
constexpr int Minutes = 10;

} // namespace

int main(int argc, char** argv) {
    const int startLevel = argc > 1 ? std::atoi(argv[1]) : 0;
    char folder[] = "/tmp/level-play-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    engine::World world;
    world.random().Seed(1);
    world.app().contentPath = BENCH_CONTENT_DIR;
    world.app().dataFolder = folder;
    Sources::Game::UI = std::make_unique<Sources::UI::ModuleUi>();
    world.sceneManager().LoadBuildList();
    engine::Prefs::SetInt("pref_level", startLevel);
    world.sceneManager().LoadScene(Sources::Launcher::GetSceneIndex(startLevel % 15));

    engine::testing::ScriptedPlayer player(world);
    std::printf("level play from stored level %d: %d minutes of game time at %.0f frames per second\n", startLevel,
                Minutes, 1.0 / FrameDelta);
    std::printf("minute  levels won  mean logic per frame (ms)\n");
    std::vector<double> levelSeconds;
    double levelStart = 0, first = 0, last = 0;
    int frame = 0;
    for (int minute = 1; minute <= Minutes; ++minute) {
        double spent = 0;
        for (int i = 0; i < FramesPerMinute; ++i, ++frame) {
            player.Play();
            const auto start = std::chrono::steady_clock::now();
            world.Step(FrameDelta);
            spent += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            auto* screen = world.FindFirst<Sources::UI::ScreenGame>();
            if (screen && screen->NextButton() && screen->NextButton()->activeSelf()) {
                levelSeconds.push_back(frame * FrameDelta - levelStart);
                levelStart = frame * FrameDelta;
                screen->OnNextLevel();  // what the next-level button does
                screen->NextButton()->SetActive(false);
            }
        }
        const double perFrame = spent / FramesPerMinute;
        if (minute == 1) first = perFrame;
        last = perFrame;
        std::printf("%6d  %10zu  %.4f\n", minute, levelSeconds.size(), perFrame);
    }
    std::printf("start %.4f ms/frame, after %d minutes %.4f ms/frame (x%.2f)\n", first, Minutes, last, last / first);
    std::printf("seconds per level won:");
    for (double s : levelSeconds) std::printf(" %.1f", s);
    std::printf("\nstored level at the end: %d\n", engine::Prefs::GetInt("pref_level", 0));
    Sources::Game::ResetStatics();
    return 0;
}
