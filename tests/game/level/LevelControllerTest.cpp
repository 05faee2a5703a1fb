// The level flow: a win stores the next level at once, celebrates and leaves the player's follower
// to whoever stopped it (a boss win stops it here); the next level's scene comes from the cycle
// mapping; the arrow keys step the stored level and reload.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "engine/data/SceneManager.h"
#include "game/app/Game.h"
#include "game/level/FollowSpline.h"
#include "game/level/LevelController.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

// Every test here plays through real scene loads: Play stores a level number and loads a scene,
// the test drives the controller, and Stored and LoadedScene read back the two results that
// matter.
class LevelFlow : public ::testing::Test {
protected:
    void SetUp() override {
        Sources::Game::ResetStatics();
        world.app().contentPath = content.Path();
        world.app().dataFolder = data.Path();
        // The animator has one looping state and no transitions, because the tests look only at
        // the Win parameter, not at any pose.
        content.Write("animators/Win.json", R"({"parameters": [{"name": "Win", "type": "bool"}],
                                               "states": [{"name": "Base", "length": 1, "loop": true}]})");
        // Scene 0 is the boot scene; 1 to 3 are level scenes, each with a controller.
        std::vector<std::string> list{"scenes/Boot"};
        // The empty boot scene takes build index 0, which makes the build index of a level scene
        // equal to the number in its name.
        content.Write("scenes/Boot.json", R"({"objects": []})");
        for (int i = 1; i <= 3; ++i) {
            // Confetti does not play on awake and Cheers starts inactive, so a win has something
            // visible to switch on. At ten seconds for the single section, the player is still far
            // from the end after the few frames a test runs.
            content.Write("scenes/Level" + std::to_string(i) + ".json", R"({"objects": [
              {"name": "Road", "components": [{"type": "Spline", "nodes": [{"position": [0, 0, 0], "direction": [0, 0, 1]},
                                                                         {"position": [0, 0, 9], "direction": [0, 0, 10]}]}]},
              {"name": "Player", "components": [{"type": "Animator", "controller": "animators/Win"},
                 {"type": "FollowSpline", "follower": "Player", "spline": "Road:Spline", "durationInSecond": 10}]},
              {"name": "Confetti", "components": [{"type": "ParticleEffect", "playOnAwake": false}]},
              {"name": "Cheers", "active": false},
              {"name": "Flow", "components": [{"type": "LevelController", "confettiParticles": "Confetti:ParticleEffect",
                 "handAnimator": "Player:Animator", "benderText": "Cheers", "playerFollowSpline": "Player:FollowSpline"}]}]})");
            list.push_back("scenes/Level" + std::to_string(i));
        }
        world.sceneManager().SetBuildList(list);
    }
    void TearDown() override { Sources::Game::ResetStatics(); }

    /// Loads a level scene with this stored level and runs its first frame.
    Sources::LevelController* Play(int storedLevel, int scene = 1) {
        // The level is stored before the scene loads, so the controller finds it from its first
        // frame on.
        engine::Prefs::SetInt("pref_level", storedLevel);
        world.sceneManager().LoadScene(scene);
        world.Frames(1);
        return world.FindFirst<Sources::LevelController>();
    }
    // The fallback of -1 keeps a missing value apart from a stored level 0.
    int Stored() const { return engine::Prefs::GetInt("pref_level", -1); }
    int LoadedScene() { return world.sceneManager().GetActiveScene()->buildIndex; }
    void Key(engine::KeyCode key) {
        engine::InputEvent event;
        event.type = engine::InputEvent::Type::KeyDown;
        event.key = key;
        // The press gets a frame of its own. The release is only queued at the end and is handled
        // in the next frame the caller runs.
        world.QueueInput(event);
        world.Frames(1);
        event.type = engine::InputEvent::Type::KeyUp;
        world.QueueInput(event);
    }

    // Members are destroyed in reverse order, so the world goes first and both folders outlive it.
    // Keep the world declared last.
    engine::testing::TempFolder content, data;
    engine::testing::TestWorld world;
};

TEST_F(LevelFlow, AWinStoresTheNextLevelAtOnceAndTheNextLevelLoadsTheSceneOfItsCyclePosition) {
    struct Case {
        int stored;
        int scene;  // of stored + 1
    };
    // The expected scenes fit ((stored + 1) % 15) / 5 + 1 in whole numbers: five levels per scene,
    // repeating after fifteen. Stored 4 gives level 5 and scene 2, stored 14 gives level 15 and
    // scene 1 again, and stored 35 gives level 36, position 6, scene 2.
    for (const Case& c : {Case{0, 1}, Case{4, 2}, Case{8, 2}, Case{9, 3}, Case{14, 1}, Case{29, 1}, Case{35, 2}}) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        Sources::LevelController* flow = Play(c.stored);
        flow->OnWin(false);
        EXPECT_EQ(Stored(), c.stored + 1);
        EXPECT_EQ(flow->NextLevel(), c.stored + 1);
        flow->RestartScene();
        world.Frames(2);
        EXPECT_EQ(LoadedScene(), c.scene);
        EXPECT_EQ(Stored(), c.stored + 1) << "loading stores nothing";
    }
}

TEST_F(LevelFlow, AWinCelebratesPulsesWinForOneFrameAndOnlyABossWinStopsThePlayer) {
    for (bool boss : {false, true}) {
        SCOPED_TRACE(boss ? "boss win" : "normal win");
        Sources::LevelController* flow = Play(2);
        auto* player = world.FindFirst<Sources::FollowSpline>();
        auto* animator = world.FindFirst<engine::Animator>();
        // The follower must be running before the win; otherwise its rate would stand still in the
        // normal case too and the comparison below would prove nothing.
        player->StartFollow();
        world.Frames(1);
        flow->OnWin(boss);
        EXPECT_TRUE(world.FindFirst<engine::ParticleEffect>()->IsEmitting());
        EXPECT_TRUE(world.Find("Cheers") != nullptr) << "the celebration text is shown";
        EXPECT_TRUE(animator->GetBool("Win"));
        const float rate = player->Rate();
        world.Frames(2);
        EXPECT_FALSE(animator->GetBool("Win"));
        // One line covers both cases: after a boss win the rate must be unchanged, and after a
        // normal win it must have moved on.
        EXPECT_EQ(player->Rate() == rate, boss);
        flow->OnWin(boss);
        EXPECT_EQ(Stored(), 3) << "a second report in the same level stores nothing more";
    }
}

TEST_F(LevelFlow, RestartBeforeAnyWinLoadsTheSceneOfLevelZeroAndStoresNothing) {
    // Stored level 7 belongs to scene 2, the scene loaded here. Ending up in scene 1 therefore
    // shows that a restart before a win goes by level 0 and not by the stored level.
    Sources::LevelController* flow = Play(7, 2);
    flow->RestartScene();
    world.Frames(2);
    EXPECT_EQ(LoadedScene(), 1);
    EXPECT_EQ(Stored(), 7);
}

TEST_F(LevelFlow, TheArrowKeysStepTheStoredLevelNeverBelowZeroAndLoadItsScene) {
    struct Case {
        int stored;
        engine::KeyCode key;
        int expected;
        int scene;
    };
    // Each arrow case ends in a scene other than the loaded scene 2, so a reload can be seen. Left
    // at 0 stays at 0 but still loads scene 1, and left at 5 crosses back into scene 1. The up
    // arrow is the control: level 3 would map to scene 1, yet scene 2 stays.
    for (const Case& c : {Case{9, engine::KeyCode::RightArrow, 10, 3}, Case{0, engine::KeyCode::LeftArrow, 0, 1},
                          Case{5, engine::KeyCode::LeftArrow, 4, 1}, Case{14, engine::KeyCode::RightArrow, 15, 1},
                          Case{3, engine::KeyCode::UpArrow, 3, 2}}) {
        SCOPED_TRACE(std::string(engine::KeyName(c.key)) + " at " + std::to_string(c.stored));
        Play(c.stored, 2);
        Key(c.key);
        // The new level is already stored after the one frame run inside Key; the scene change is
        // given three more frames.
        EXPECT_EQ(Stored(), c.expected);
        world.Frames(3);
        EXPECT_EQ(LoadedScene(), c.scene);
    }
}

} // namespace
