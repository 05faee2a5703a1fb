// The throw mode's counters and stop: start values, resets that always announce themselves, the
// one-frame routine, and a stop that skips the scene pieces it was not given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/core/RoutineHost.h"
#include "engine/core/Transform.h"
#include "game/throwmode/Gameplay.h"
#include "support/TestWorld.h"

namespace {

using Sources::Gameplay;

struct Listener : Sources::IGameplayListener {
    void OnBeginPresentationLevel() override { calls.push_back("begin presentation"); }
    void OnEndPresentationLevel() override { calls.push_back("end presentation"); }
    void OnBeginActionThrowing() override { calls.push_back("begin throwing"); }
    void OnEndActionThrowing() override { calls.push_back("end throwing"); }
    void OnEndGame(bool isFail) override { calls.push_back(isFail ? "lost" : "won"); }
    std::vector<std::string> calls;
};

struct Tracker : engine::Component {};

class GameplayTest : public ::testing::Test {
protected:
    engine::testing::TestWorld world;
    Listener listener;
    Gameplay gameplay{listener};
};

TEST_F(GameplayTest, ANewModeCountsNoThrowsNoScoreAndABonusOfOne) {
    EXPECT_EQ(gameplay.CountThrows(), 0);
    EXPECT_EQ(gameplay.CountScore(), 0);
    EXPECT_EQ(gameplay.CountBonus(), 1);
    EXPECT_FALSE(gameplay.OnContinue());
}

TEST_F(GameplayTest, ResettingAnnouncesScoreAndBonusOnceEachEvenWhenUnchanged) {
    std::vector<std::string> seen;
    gameplay.OnCountScoreChanged().Subscribe([&](int v) { seen.push_back("score " + std::to_string(v)); });
    gameplay.OnCountBonusChanged().Subscribe([&](int v) { seen.push_back("bonus " + std::to_string(v)); });
    gameplay.OnCountThrowsChanged().Subscribe([&](int v) { seen.push_back("throws " + std::to_string(v)); });

    gameplay.ResetCounters();

    EXPECT_EQ(seen, (std::vector<std::string>{"score 0", "bonus 1"}));
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(GameplayTest, StoppingWithoutScenePiecesResetsTheCountersAndCallsNoListener) {
    std::vector<int> scores;
    gameplay.OnCountScoreChanged().Subscribe([&](int v) { scores.push_back(v); });

    gameplay.StopGameplay();

    EXPECT_FALSE(gameplay.OnContinue());
    EXPECT_EQ(gameplay.CountScore(), 0);
    EXPECT_EQ(gameplay.CountBonus(), 1);
    EXPECT_EQ(gameplay.CountThrows(), 0);
    EXPECT_EQ(scores, (std::vector<int>{0}));
    EXPECT_TRUE(listener.calls.empty());
}

TEST_F(GameplayTest, StoppingTurnsOffSwipeAndCameraTrackingAndPutsTheCameraAtTheStartView) {
    engine::GameObject* camera = world.CreateObject("Camera");
    camera->transform()->SetPosition({9, 9, 9});
    Gameplay::References refs;
    refs.cameraLookAt = camera->AddComponent<Tracker>();
    refs.cameraSmoothFollow = camera->AddComponent<Tracker>();
    refs.throwingSwipe = world.CreateObject("Swipe")->AddComponent<Tracker>();
    engine::GameObject* start = world.CreateObject("StartView");
    start->transform()->SetPosition({1, 2, 3});
    start->transform()->SetEulerAngles({10, 20, 0});
    refs.startView = start->AddComponent<Sources::SceneReferencePointer>();
    gameplay.AssignReferences(refs);

    gameplay.StopGameplay();

    EXPECT_FALSE(refs.cameraLookAt->enabled());
    EXPECT_FALSE(refs.cameraSmoothFollow->enabled());
    EXPECT_FALSE(refs.throwingSwipe->enabled());
    EXPECT_EQ(camera->transform()->position(), start->transform()->position());
    EXPECT_EQ(camera->transform()->rotation(), start->transform()->rotation());
    EXPECT_EQ(gameplay.CountBonus(), 1);
}

TEST_F(GameplayTest, UnsetOrDestroyedScenePiecesAreSkippedAndTheLaterStepsStillRun) {
    engine::GameObject* camera = world.CreateObject("Camera");
    camera->transform()->SetPosition({9, 9, 9});
    Gameplay::References refs;
    refs.throwingSwipe = world.CreateObject("Swipe")->AddComponent<Tracker>();
    world.Destroy(refs.throwingSwipe.Get());
    refs.cameraLookAt = camera->AddComponent<Tracker>();  // no follow component, no start view
    gameplay.AssignReferences(refs);
    int bonusAnnounced = 0;
    gameplay.OnCountBonusChanged().Subscribe([&](int) { ++bonusAnnounced; });

    gameplay.StopGameplay();

    EXPECT_FALSE(refs.cameraLookAt->enabled());
    EXPECT_EQ(camera->transform()->position(), engine::Vec3(9, 9, 9));
    EXPECT_EQ(bonusAnnounced, 1);
}

TEST_F(GameplayTest, TheGameplayRoutineWaitsOneFrameAndEndsWhateverTheLevel) {
    engine::RoutineHost host;
    for (int level : {0, 7}) {
        SCOPED_TRACE(level);
        engine::Routine routine = host.StartRoutine(gameplay.ProcessGameplay(level));
        EXPECT_FALSE(routine.IsDone());
        world.Frames(1);
        EXPECT_TRUE(routine.IsDone());
    }
    EXPECT_EQ(gameplay.CountScore(), 0);
    EXPECT_EQ(gameplay.CountBonus(), 1);
    EXPECT_TRUE(listener.calls.empty());
}

} // namespace
