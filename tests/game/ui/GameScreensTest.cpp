// The shipped in-game screen, result screen and pause window: what the HUD shows for the stored
// level and score, the level-start event, the result titles, and pausing while the pause window is
// open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/app/Time.h"
#include "engine/data/PrefStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/platform/OutsideServices.h"
#include "game/ui/ScreenGame.h"
#include "game/ui/ScreenGameResult.h"
#include "game/ui/WindowPause.h"

namespace uitest {
namespace {

using Sources::Platform::EProgressionStatus;
using Sources::UI::ScreenGame;
using Sources::UI::ScreenGameResult;
using Sources::UI::WindowPause;

// Boots the shipped UI over a temporary content folder and drives it as a player would, by raising
// button clicks and letting time pass. Stored level and score go into the preferences first, then
// the scene loads and the in-game screen reads them. Analytics events go to a recorder that writes
// into the fixture's own list, which it does not own. Screens and windows change over time, so the
// tests step the world between a click and the state they expect.
struct ProgressionRecorder : Sources::Platform::IGameAnalyticsClient {
    std::vector<std::string>* events;
    explicit ProgressionRecorder(std::vector<std::string>* e) : events(e) {}
    void Initialize() override {}
    void AddProgressionEvent(EProgressionStatus status, const std::string& progression) override {
        events->push_back((status == EProgressionStatus::Start ? "Start " : "Other ") + progression);
    }
};

// Gives the tests the real templates, animations and translations but their own tuning rows, so
// expected bottle counts do not depend on the shipped balance.
class GameScreensTest : public UiFixture {
protected:
    void SetUp() override {
        // The base set-up comes first, since the lines below already use the content folder.
        UiFixture::SetUp();
        // The shipped templates and animations; a tuning record whose row r asks for r % 4 bottles
        // and whose row 4 is a boss row that still says 3 bottles.
        std::filesystem::create_directories(content.Path("resources"));
        // The folder is linked and not copied, so the tests see the templates exactly as they
        // ship. Its parent folder has to exist before the link is made.
        std::filesystem::create_directory_symlink(TEST_CONTENT_DIR "/resources/UI", content.Path("resources/UI"));
        std::filesystem::create_directory_symlink(TEST_CONTENT_DIR "/animators", content.Path("animators"));
        // The shipped translations, in English.
        std::filesystem::create_directory_symlink(TEST_CONTENT_DIR "/resources/Localization", content.Path("resources/Localization"));
        std::filesystem::create_symlink(TEST_CONTENT_DIR "/resources/Localization.json", content.Path("resources/Localization.json"));
        Sources::Game::Localization = std::make_unique<Sources::Localization>(Sources::DeviceLanguage::English);
        std::string rows;
        // Row 7 asks for 7 % 4 = 3 bottles and row 13 for 1. Row 4 would ask for 0 by the same
        // rule, so it is set to 3 to prove that the boss flag, and not the number, empties the
        // display.
        for (int r = 0; r < 15; ++r)
            rows += std::string(r ? ", " : "") + "{\"bottles\": " + std::to_string(r == 4 ? 3 : r % 4) +
                    (r == 4 ? ", \"bossLevel\": true}" : "}");
        content.Write("resources/Config.json", "{\"levelSettings\": [" + rows + "]}");
        // The recorder keeps a plain pointer to the fixture's list. It is installed before a scene
        // loads so that the level-start event is caught.
        Sources::Platform::OutsideServices::Use(std::make_unique<ProgressionRecorder>(&events));
    }
    /// Boots a level scene with the shipped UI root and shows the in-game screen.
    ScreenGame* ShowHud(int storedLevel, int storedScore = 0) {
        // Both values must be stored before the screen is shown, because it displays what it finds
        // there.
        world.prefs().SetInt("pref_level", storedLevel);
        world.prefs().SetInt("pref_score", storedScore);
        LoadScene(R"({"template": "resources/UI/UiRoot"})");
        ScreenGame* hud = ui().Show<ScreenGame>();
        world.RunSeconds(0.4);
        return hud;
    }
    // Reads the five level numbers from left to right, so a test can compare the whole group at
    // once.
    std::vector<std::string> Labels() {
        std::vector<std::string> labels;
        for (int i = 1; i <= 5; ++i)
            labels.push_back(At<engine::Text>("UI/Screens/ScreenGame/Panel/Levels/Level" + std::to_string(i) + "/Number")->text);
        return labels;
    }
    std::vector<bool> Lit(const std::string& path, int count) {
        std::vector<bool> lit;
        for (int i = 1; i <= count; ++i) {
            std::string p = path;
            // Only the first # is replaced, by 1 up to `count`. A path without one makes replace
            // throw std::out_of_range, because find then returns npos.
            p.replace(p.find('#'), 1, std::to_string(i));
            // Lit means that the image component is enabled; the object itself can be active
            // either way.
            lit.push_back(At<engine::Image>("UI/Screens/ScreenGame/Panel/" + p)->enabled());
        }
        return lit;
    }
    std::vector<std::string> events;
};

// One stored level and what the HUD must show for it: five labels, five marks and three bottles.
struct HudCase {
    const char* name;
    int storedLevel;
    std::vector<std::string> labels;
    std::vector<bool> marks;
    std::vector<bool> bottles;
};

class Hud : public GameScreensTest, public ::testing::WithParamInterface<HudCase> {};

TEST_P(Hud, ShowsTheLevelGroupTheMarksUpToTheCurrentLevelAndOneBottlePerTarget) {
    const HudCase& c = GetParam();
    ShowHud(c.storedLevel);
    EXPECT_EQ(Labels(), c.labels);
    EXPECT_EQ(Lit("Levels/Level#/Mark", 5), c.marks);
    EXPECT_EQ(Lit("Bottles/Bottle#", 3), c.bottles);
    // The whole list is compared, so a second start event would fail too. The event carries the
    // stored level, 19 for example, and not the row it wraps to.
    EXPECT_EQ(events, std::vector<std::string>{"Start " + std::to_string(c.storedLevel)});
}

// Levels count from 0 and wrap after the 15 rows, in groups of five. Level 7 is in the second
// group, so the labels run 6 to 10, 7 % 5 = 2 lights three marks, and row 7 gives three bottles.
// Level 19 becomes 19 - 15 = 4: labels 1 to 5, all marks lit and, being the boss row, no bottles.
INSTANTIATE_TEST_SUITE_P(
    StoredLevels, Hud,
    ::testing::Values(
        HudCase{"Level0", 0, {"1", "2", "3", "4", "5"}, {true, false, false, false, false}, {false, false, false}},
        HudCase{"Level7", 7, {"6", "7", "8", "9", "10"}, {true, true, true, false, false}, {true, true, true}},
        HudCase{"Level19UsesRow4ABossRowWithoutBottles", 19, {"1", "2", "3", "4", "5"}, {true, true, true, true, true},
                {false, false, false}},
        HudCase{"Level13", 13, {"11", "12", "13", "14", "15"}, {true, true, true, true, false}, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Covers the HUD before a throw: the tap-to-start text is on, while the throw and level-complete
// texts and the next button are off.
TEST_F(GameScreensTest, TheScoreLabelShowsTheStoredScoreAndOnlySettingsIsOfferedDuringPlay) {
    ScreenGame* hud = ShowHud(2, 4170);
    EXPECT_EQ(hud->TxtScore()->text, "4170");
    EXPECT_FALSE(At<engine::Transform>("UI/Screens/ScreenGame/Panel/Restart")->gameObject()->activeSelf());
    EXPECT_TRUE(At<engine::Transform>("UI/Screens/ScreenGame/Panel/Settings")->gameObject()->activeSelf());
    EXPECT_FALSE(hud->NextButton()->activeSelf());
    EXPECT_TRUE(hud->TxtTapToStart()->enabled());
    EXPECT_FALSE(hud->TxtTapToThrow()->enabled());
    EXPECT_FALSE(hud->TxtLevelComplete()->enabled());
    EXPECT_EQ(hud->BeerChecks().size(), 3u);
}

TEST_F(GameScreensTest, ThePauseWindowPausesIgnoresTheBackKeyAndResumesOnlyWhenItsHideHasFinished) {
    ShowHud(0);
    WindowPause* pause = ui().Show<WindowPause>();
    // Time stops as soon as the window is asked for, before it has finished appearing.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    world.RunSeconds(0.5);
    // The key is put straight into the input state and the UI is ticked by hand, so this very call
    // sees it.
    world.input().keysDown.push_back(engine::KeyCode::Escape);
    ui().Tick();
    world.RunSeconds(0.5);
    EXPECT_TRUE(pause->IsActive());
    EXPECT_EQ(ui().ActiveWindowsCount(), 1);
    At<engine::Button>("UI/Windows/WindowPause/Panel/Card/Resume")->onClick.Raise();
    // Two frames are too few for the hide to finish, so the window is still active and the game
    // still paused.
    world.Frames(2);
    EXPECT_TRUE(pause->IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The window finishes hiding although the time scale is 0, so its animation cannot depend on
    // scaled time.
    world.RunSeconds(0.3);
    EXPECT_FALSE(pause->IsActive());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameScreensTest, DuringAThrowTheRestartButtonOpensThePauseWindowWhichRestartsTheScreen) {
    ScreenGame* hud = ShowHud(0);
    // Starting a throw swaps the two buttons: Restart appears and Settings goes.
    hud->OnBeginActionThrowing();
    auto* restart = At<engine::Button>("UI/Screens/ScreenGame/Panel/Restart");
    ASSERT_TRUE(restart->gameObject()->activeSelf());
    EXPECT_FALSE(At<engine::Transform>("UI/Screens/ScreenGame/Panel/Settings")->gameObject()->activeSelf());
    restart->onClick.Raise();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_EQ(ui().ActiveWindowsCount(), 1);
    world.RunSeconds(0.5);
    At<engine::Button>("UI/Windows/WindowPause/Panel/Card/Restart")->onClick.Raise();
    world.RunSeconds(0.5);
    // Restarting has to lift the pause as well, otherwise the screen would come back with time
    // standing still.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hud->IsActive());
    EXPECT_EQ(ui().ActiveWindowsCount(), 0);
}

TEST_F(GameScreensTest, ThePauseRestartButtonClosesTheWindowAndRestartsThroughTheBoundCallback) {
    ShowHud(0);
    WindowPause* pause = ui().Show<WindowPause>();
    int restarts = 0;
    // The callback is the window's only link to what restarting means, so a plain counter can take
    // the screen's place here.
    pause->Bind([&] { ++restarts; });
    world.RunSeconds(0.5);
    At<engine::Button>("UI/Windows/WindowPause/Panel/Card/Restart")->onClick.Raise();
    EXPECT_EQ(restarts, 1);
    // The count of active windows drops at the click, while the window itself is only checked as
    // inactive after its hide has had time to run.
    EXPECT_EQ(ui().ActiveWindowsCount(), 0);
    world.RunSeconds(0.5);
    EXPECT_FALSE(pause->IsActive());
}

// One outcome of a game, with the title it must show and whether the player may go on.
struct ResultCase {
    bool isFail;
    const char* title;
    bool continueShown;
};

class Result : public GameScreensTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(Result, ShowsTheTitleTheScoreAndTheContinueButtonOnlyAfterAWin) {
    ShowHud(0);
    ScreenGameResult* result = ui().Show<ScreenGameResult>();
    // The second argument is true for a loss. The score is the same in both cases, so only the
    // title and the continue button may differ.
    result->Bind(35, GetParam().isFail);
    world.RunSeconds(0.8);
    EXPECT_EQ(At<engine::Text>("UI/Screens/ScreenGameResult/Panel/Card/Title")->text, GetParam().title);
    EXPECT_EQ(At<engine::Text>("UI/Screens/ScreenGameResult/Panel/Card/Score/Value")->text, "35");
    EXPECT_EQ(At<engine::Transform>("UI/Screens/ScreenGameResult/Panel/Card/Continue")->gameObject()->activeSelf(),
              GetParam().continueShown);
    EXPECT_TRUE(result->IsActive());
    EXPECT_FALSE(At<ScreenGame>("UI/Screens/ScreenGame")->IsActive());  // hidden at its continue point
    // Restart works after a win and after a loss alike: the in-game screen returns and the result
    // screen goes away.
    At<engine::Button>("UI/Screens/ScreenGameResult/Panel/Card/Restart")->onClick.Raise();
    world.RunSeconds(0.8);
    EXPECT_TRUE(At<ScreenGame>("UI/Screens/ScreenGame")->IsActive());
    EXPECT_FALSE(result->IsActive());
}

// The test names come from the outcome, because the titles contain spaces, which test names do not
// allow.
INSTANTIATE_TEST_SUITE_P(Outcomes, Result,
                         ::testing::Values(ResultCase{true, "Game Over", false}, ResultCase{false, "Level Completed", true}),
                         [](const auto& info) { return std::string(info.param.isFail ? "Failed" : "Won"); });

} // namespace
} // namespace uitest
