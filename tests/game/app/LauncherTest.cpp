// The boot sequence: start-up hooks, the three weighted steps, the progress bar and the launch of
// the level scene chosen by the stored level.
#include <gtest/gtest.h>

#include "engine/app/GameEntry.h"
#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "engine/data/PrefStore.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Image.h"
#include "game/app/Game.h"
#include "game/app/Launcher.h"
#include "game/app/Loop.h"
#include "game/app/ModuleInitialize/GameLoader.h"
#include "game/platform/OutsideServices.h"
#include "game/ui/ScreenGame.h"
#include "support/PrintedName.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using engine::testing::TempFolder;
using engine::testing::TestWorld;
using Sources::Core::ModuleInitialize::GameLoader;

// Writes a small game of one boot scene and three level scenes, then boots it through the same
// start-up phases as the real program. The tests then look at which scene is left and what was
// reported on the way.
class Boot : public ::testing::Test {
protected:
    void SetUp() override {
        // The statics are cleared before as well as after, so that a test does not depend on what
        // ran earlier in the same process.
        Reset();
        // The order fixes the build indices: Boot is 0, and Level1 to Level3 are 1 to 3.
        content.Write("build.json", R"({"scenes": ["scenes/Boot", "scenes/Level1", "scenes/Level2", "scenes/Level3"]})");
        // The launcher finds its bar by the path of the object and, after the colon, the component
        // on it.
        content.Write("scenes/Boot.json", R"({"objects": [
            {"name": "Launcher", "components": [{"type": "Launcher", "_progressImage": "Canvas/Bar:Image"}]},
            {"name": "Canvas", "components": [{"type": "Canvas"}],
             "children": [{"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": "Filled"}]}]}]})");
        // Each level scene holds a UI root with a small in-game screen; the tuning record has its 15 rows.
        const std::string hud = R"({"name": "UI", "components": [{"type": "UiSceneReferences", "_refScreens": "UI"}],
            "children": [{"name": "Hud", "active": false, "components": [{"type": "CanvasGroup"}, {"type": "ScreenGame",
              "levelNumbers": ["UI/Hud/T", "UI/Hud/T", "UI/Hud/T", "UI/Hud/T", "UI/Hud/T"],
              "subLevels": ["UI/Hud/I", "UI/Hud/I", "UI/Hud/I", "UI/Hud/I", "UI/Hud/I"]}],
              "children": [{"name": "T", "components": [{"type": "Text"}]}, {"name": "I", "components": [{"type": "Image"}]}]}]})";
        // The pieces join to an object named "Road1", "Road2" or "Road3", by which a test can tell
        // the loaded level scene from the others.
        for (int i = 1; i <= 3; ++i)
            content.Write("scenes/Level" + std::to_string(i) + ".json",
                          R"({"objects": [{"name": "Road)" + std::to_string(i) + R"("}, )" + hud + "]}");
        content.Write("resources/Config.json", R"({"levelSettings": [{}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}]})");
        world.app().contentPath = content.Path();
        world.app().dataFolder = data.Path();
        world.sceneManager().LoadBuildList();
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Sources::Game::ResetStatics();
        GameKit::Loop::ResetStatics();
        GameLoader::ResetStatics();
        Sources::Platform::OutsideServices::ResetStatics();  // the in-game screen sends its level-start event
    }
    // Start-up as the runner drives it, with the game's own registered entry points.
    void Start() {
        // The order matters: the first hooks run before any scene object exists, and the second
        // set runs once the boot scene is loaded.
        engine::RunStartup(engine::StartupPhase::BeforeFirstSceneLoad);
        world.sceneManager().LoadScene(0);
        engine::RunStartup(engine::StartupPhase::AfterFirstSceneLoad);
    }
    TempFolder content, data;
    TestWorld world;
};

TEST_F(Boot, ThreeStepsReportAQuarterAHalfAndAllThenTheLevelSceneReplacesTheBootScene) {
    engine::LogCapture log;
    Start();
    world.Frames(1);  // the launcher subscribes and queues its steps before its first frame
    std::vector<float> reports;
    engine::Image* bar = world.Find("Canvas/Bar")->GetComponent<engine::Image>();
    // Emptied by hand, so that any value seen later can only have come from a progress report.
    bar->SetFillAmount(0);
    std::vector<float> fills;
    // The bar goes with the boot scene, so it is watched through a Ref and read only while it
    // still exists. This is why the later check asks for at least two fills, although there are
    // three reports.
    GameLoader::EventInitializeProcess.Subscribe([&](float p) {
        reports.push_back(p);
        if (engine::Ref<engine::Image>(bar)) fills.push_back(bar->fillAmount());
    });
    world.Frames(30);

    EXPECT_EQ(reports, (std::vector<float>{0.25f, 0.5f, 1.0f}));
    // The launcher's subscriber runs first and fills the bar before this later one looks.
    ASSERT_GE(fills.size(), 2u);
    // The steps weigh 25, 25 and 50 parts in 100, and the fill is the fraction itself, with no
    // smoothing.
    EXPECT_EQ(fills[0], 0.25f);
    EXPECT_EQ(fills[1], 0.5f);
    std::vector<std::string> lines;
    for (const std::string& t : log.Texts(engine::LogLevel::Info))
        if (t.rfind("===", 0) == 0) lines.push_back(t);
    EXPECT_EQ(lines, (std::vector<std::string>{"=== Starting load state Game.InitializeSharedServices process ===",
                                               "=== Load state completed ===",
                                               "=== Starting load state Game.InitializeInfrastructureServices process ===",
                                               "=== Load state completed ===",
                                               "=== Starting load state Launcher.Launch process ===",
                                               "=== Load state completed ==="}));
    engine::SceneManager& scenes = world.sceneManager();
    // The boot scene is unloaded and not merely left inactive, and the launcher goes with it.
    EXPECT_EQ(scenes.GetSceneByBuildIndex(0), nullptr);
    ASSERT_NE(scenes.GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(scenes.GetActiveScene(), scenes.GetSceneByBuildIndex(1));
    EXPECT_EQ(world.Find("Launcher"), nullptr);
    // The loop and the event host survive the change of scene, which the rest of the game relies
    // on.
    EXPECT_NE(world.Find("[Loop]"), nullptr);
    EXPECT_NE(world.Find("HostHandler"), nullptr);
    EXPECT_NE(dynamic_cast<Sources::UI::ScreenGame*>(Sources::Game::UI->CurrentScreen()), nullptr);
    // The first step initialised the audio manager: this content has no audio configuration.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Can't find audio list"));
    EXPECT_FALSE(world.app().runInBackground);
    EXPECT_TRUE(GameLoader::IsDone());
}

// A stored level and the build index of the scene that must be active after booting with it.
struct LevelCase {
    int storedLevel;  // -1: none stored
    int scene;
};
// GoogleTest finds this by the type of its argument and uses it to print a case in words.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << (c.storedLevel < 0 ? "no stored level" : "stored level " + std::to_string(c.storedLevel)) << " scene " << c.scene;
}

// Takes the content and the start-up from Boot and adds the parameter.
class StoredLevels : public Boot, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(StoredLevels, SelectTheLevelSceneByTheirCyclePosition) {
    // Stored before the start because the launcher reads it while booting. For -1 the entry is
    // left out altogether, to show the default.
    if (GetParam().storedLevel >= 0) world.prefs().SetInt("pref_level", GetParam().storedLevel);
    Start();
    world.Frames(30);
    engine::Scene* active = world.sceneManager().GetActiveScene();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->buildIndex, GetParam().scene);
    EXPECT_NE(world.Find("Road" + std::to_string(GetParam().scene)), nullptr);
}

// Levels repeat every 15, and each scene serves five in a row. Level 9 lies in the second five and
// gets scene 2; level 15 is 15 - 15 = 0 and starts again at scene 1; level 29 is 29 - 15 = 14 and
// gets scene 3.
INSTANTIATE_TEST_SUITE_P(Cycle, StoredLevels,
                         ::testing::Values(LevelCase{-1, 1}, LevelCase{4, 1}, LevelCase{5, 2}, LevelCase{9, 2},
                                           LevelCase{10, 3}, LevelCase{14, 3}, LevelCase{15, 1}, LevelCase{29, 3}),
                         engine::testing::PrintedName());

// The function takes a position within the cycle and does not wrap it: 15 gives scene 0 here,
// while a stored level of 15 boots scene 1 above. The caller has to reduce the level first.
TEST(SceneIndex, MapsCyclePositionsToLevelScenesAndAnythingBeyondToTheBootScene) {
    const std::vector<std::pair<int, int>> cases{{0, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 3}, {14, 3}, {15, 0}, {40, 0}};
    for (auto [level, scene] : cases) EXPECT_EQ(Sources::Launcher::GetSceneIndex(level), scene) << level;
}

// The event is static and outlives the launcher, so the subscriber must find out for itself
// whether its bar still exists.
TEST_F(Boot, ALateProgressReportAfterTheBootSceneIsGoneTouchesNothing) {
    Start();
    world.Frames(30);
    ASSERT_EQ(world.Find("Launcher"), nullptr);
    GameLoader::EventInitializeProcess.Raise(1.0f);  // the launcher's subscription is still there
    // There is no value to compare: the test passes if raising the event neither throws nor
    // crashes.
    SUCCEED();
}

} // namespace
