// The bottle loop in the shipped level scenes, played with scripted pointer and key input: the
// first press starts the run, the hands reach and come home, bounces, throws held back in turns,
// the arrow keys, and scenes with missing references that still play.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/base/Log.h"
#include "engine/app/World.h"
#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/ui/Text.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Obstacle.h"
#include "game/actors/Passerby.h"
#include "game/actors/Safe.h"
#include "game/app/Game.h"
#include "game/level/LevelGenerator.h"
#include "game/player/Weapon.h"

namespace level_run {
namespace {

using engine::Vec3;

/// Stored levels by what their rows ask for.
constexpr int kOneBottleLevel = 0;
constexpr int kBossLevel = 4;
constexpr int kThreeBottleLevel = 7;

// Fixture of these tests. Hands are driven in scenes loaded by LevelRun, and the expected
// distances and frame counts are worked out from Tuning(), so a change to the config moves the
// expectations with it.
class BottleLoop : public LevelRun {
protected:
    /// Takes everything a hand could touch off the road (obstacles, safes, policemen, bystanders,
    /// weapons), so that a test sees the hands alone.
    void ClearRoad() {
        for (auto* o : world->FindAll<Sources::Obstacle>(true)) world->Destroy(o->gameObject());
        for (auto* s : world->FindAll<Sources::Safe>(true)) world->Destroy(s->gameObject());
        for (auto* p : world->FindAll<Sources::Passerby>(true)) world->Destroy(p->gameObject());
        for (auto* w : world->FindAll<Sources::Weapon>(true)) world->Destroy(w->gameObject());
        // Policemen are found by their tag, not by a component type as above. The IsDestroyed test
        // keeps an object that one of the loops above already destroyed from being destroyed a
        // second time.
        for (engine::GameObject* object : world->LiveObjects())
            if (object->CompareTag("Policeman") && !object->IsDestroyed()) world->Destroy(object);
    }
    const Sources::Config& Tuning() const { return Sources::Game::Config(); }
};

TEST_F(BottleLoop, BeforeTheFirstPressNothingMovesAndThePressStartsThePlayerAndTheRunnersAndHidesTapToStart) {
    Play(kOneBottleLevel);
    const Vec3 player = Object("Player")->transform()->position();
    const Vec3 runners = Object("Runners")->transform()->position();
    ASSERT_NE(Screen(), nullptr);
    EXPECT_TRUE(Screen()->TxtTapToStart()->enabled());
    // Pointer moves without a press: the run must wait for the press itself, so 30 frames later
    // player and runners still have to be exactly where they were.
    for (int x : {600, 700, 400}) Move(static_cast<float>(x));
    Frames(30);
    EXPECT_EQ(Object("Player")->transform()->position(), player);
    EXPECT_EQ(Object("Runners")->transform()->position(), runners);
    // (0, 0, 1) is the tip of a hand at home, one unit forward in the hand's own space. The same
    // value is compared again right after the press.
    EXPECT_EQ(Tip(LeftHand()), Vec3(0, 0, 1));
    auto* runner = At<Sources::BeerMan>("Runners/Center");
    ASSERT_NE(runner, nullptr);
    EXPECT_FALSE(runner->Animator()->GetBool("Running"));
    Press();
    EXPECT_FALSE(Screen()->TxtTapToStart()->enabled());
    EXPECT_TRUE(runner->Animator()->GetBool("Running"));
    EXPECT_EQ(Tip(LeftHand()), Vec3(0, 0, 1)) << "the starting press moves no hand";
    // The run is judged by distance covered, more than one unit in 30 frames, so the test does not
    // depend on the exact running speed.
    Frames(30);
    EXPECT_GT(glm::distance(Object("Player")->transform()->position(), player), 1);
    EXPECT_GT(glm::distance(Object("Runners")->transform()->position(), runners), 1);
}

TEST_F(BottleLoop, HeldCentredBothTipsReachTheMaximumLengthAndStayThenPullBackAlongTheirNodesAndAreIdleAtHome) {
    Play(kBossLevel);  // no runners in the lanes ahead
    ClearRoad();
    Press();
    const float max = Tuning().MaxHandLength();
    // The tip starts at z = 1 and advances by Speed a frame, so the remaining length is divided by
    // the step and rounded up. With a maximum of 10 and a speed of 0.5, say, that is 9 / 0.5 = 18
    // frames. Speed is a length per frame here, not per second.
    const int reachFrames = static_cast<int>(std::ceil((max - 1) / Tuning().Speed()));
    // Two frames of slack, so that a reach beginning a frame late still ends before the checks.
    Frames(reachFrames + 2);
    for (engine::Spline* hand : {LeftHand(), RightHand()}) {
        EXPECT_GE(Tip(hand).z, max);
        // A hand advances in whole steps and may overshoot the maximum, but by less than one step;
        // more would mean it kept growing after it got there.
        EXPECT_LT(Tip(hand).z, max + Tuning().Speed());
        EXPECT_NEAR(Tip(hand).x, 0, 1e-4);
    }
    const Vec3 reached = Tip(LeftHand());
    Frames(20);
    // Exact equality is meant: a hand held at full length must not creep, even by a rounding
    // error.
    EXPECT_EQ(Tip(LeftHand()), reached) << "it stays at full length";
    EXPECT_FALSE(PlayerAnimator()->GetBool("Idle"));

    const int joints = LeftHand()->NodeCount();
    // The trail needs nodes between its ends. Without this check the later count of two nodes
    // could hold for a hand that never laid down a trail to pull back along.
    ASSERT_GT(joints, 3);
    Release();
    int frames = 0;
    // Stepped one frame at a time, so that the sideways position is checked all the way home. The
    // bound of 300 frames turns a hand that never becomes idle into a failed check instead of an
    // endless loop.
    for (; frames < 300 && !PlayerAnimator()->GetBool("Idle"); ++frames) {
        Frames(1);
        EXPECT_NEAR(Tip(LeftHand()).x, 0, 1e-4) << "back along its own straight trail";
    }
    EXPECT_TRUE(PlayerAnimator()->GetBool("Idle"));
    // The nodes laid while reaching must be gone again: a hand at home is a spline of just its two
    // end nodes.
    EXPECT_EQ(LeftHand()->NodeCount(), 2);
    EXPECT_EQ(RightHand()->NodeCount(), 2);
    EXPECT_LT(Tip(LeftHand()).z, Tuning().MinHandLength());
    // A lower bound on the time taken, so that a hand snapping home at once fails. With lengths 10
    // and 2 and a step of 0.5, say, the way back is 8 / 0.5 = 16 frames, and one less is allowed
    // for rounding.
    EXPECT_GE(frames, static_cast<int>((max - Tuning().MinHandLength()) / Tuning().SpeedWithBottle()) - 1);
}

TEST_F(BottleLoop, AnUnbreakableObstacleBouncesTheHandsBackWithHitForHalfASecond) {
    Play(kBossLevel);
    ClearRoad();
    Press();
    // Ten frames of reaching bring the hand away from home, so there is some length to lose when
    // it bounces.
    Frames(10);
    // A bollard just ahead of the reaching left hand, on the road under it.
    engine::Transform* tip = Object("Player/Rig/LeftHand/LeftHandPivot")->transform();
    // Placed three units along the pivot's own forward axis, so it lies in the hand's path
    // whichever way the road points, and two units lower, without rotation.
    engine::GameObject* bollard = world->Instantiate(world->resources().Template("templates/obstacles/Bollard"),
                                                     tip->position() + 3.0f * tip->forward() - Vec3(0, 2, 0), engine::Quat(1, 0, 0, 0));
    ASSERT_NE(bollard, nullptr);
    int frames = 0;
    // Stops in the frame the flag appears, which makes that frame the zero point for the times
    // measured below. The 60-frame cap leaves a miss to the assertion after the loop.
    while (!PlayerAnimator()->GetBool("Hit") && frames < 60) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(PlayerAnimator()->GetBool("Hit")) << "the hand never met the bollard";
    const float touched = Tip(LeftHand()).z;
    // The finger has not been lifted since Press(), so a shorter reach after 0.2 seconds can come
    // from the bounce alone.
    Seconds(0.2);
    EXPECT_LT(Tip(LeftHand()).z, touched) << "bounced back with the finger still down";
    // The waits add up to bracket half a second: 0.2 + 0.25 = 0.45 seconds after the touch the
    // flag must still be set, and another 0.1 later, at 0.55, it must be cleared.
    Seconds(0.25);
    EXPECT_TRUE(PlayerAnimator()->GetBool("Hit"));
    Seconds(0.1);
    EXPECT_FALSE(PlayerAnimator()->GetBool("Hit"));
    EXPECT_TRUE(bollard->activeSelf()) << "an unbreakable obstacle stays";
}

TEST_F(BottleLoop, AKnockedOutRunnerAndARunnerTouchedWhileABottleIsHeldGiveNothing) {
    Play(kThreeBottleLevel);
    ClearRoad();
    Press();
    // Press and release at once: the run is started, but the hands stay at home and empty.
    Release();
    auto* center = At<Sources::BeerMan>("Runners/Center");
    auto* left = At<Sources::BeerMan>("Runners/Left");
    // He is knocked out directly, without a thrown bottle, so that no hand has held anything
    // before he is touched.
    center->Dead();  // he falls and stays behind on the road, his bottle still with him
    Frames(1);
    const char* leftModel = "Player/Rig/LeftHand/LeftHandPivot/LeftHandModel";
    center->transform()->SetPosition(Object(leftModel)->transform()->position());  // right in the empty hand
    Frames(3);
    EXPECT_FALSE(Hands()->HasBottle());
    EXPECT_TRUE(center->Bottle()->activeSelf());
    EXPECT_FALSE(Object(std::string(leftModel) + "/Bottle")->activeSelf());

    // A bottle in hand (as the right hand's trigger gives it), and the left runner in the left hand.
    engine::GameObject* prop = Object("Player/Rig/RightHand/RightHandPivot/RightHandModel/Bottle");
    // The bottle prop in the right hand is switched on by the test, because BeerManHit is called
    // here without a real touch to do it.
    prop->SetActive(true);
    // The first argument tells the hands apart: false goes with the right hand's prop here, true
    // with the left hand's prop in the turn test below.
    Hands()->BeerManHit(false, prop, At<Sources::BeerMan>("Runners/Right"));
    left->transform()->SetPosition(Object(leftModel)->transform()->position() - Vec3(0, 2, 0));
    Frames(3);
    EXPECT_TRUE(left->Bottle()->activeSelf()) << "he keeps his bottle";
    EXPECT_FALSE(Object(std::string(leftModel) + "/Bottle")->activeSelf());
}

TEST_F(BottleLoop, AReleaseLateInATurnThrowsNothingAndIsNotRememberedAReleaseAfterTheTurnThrows) {
    Play(kOneBottleLevel);
    ClearRoad();
    Press();
    Release();
    auto* generator = world->FindFirst<Sources::LevelGenerator>();
    // front() on an empty list is undefined, so a level without a turn must end the test here.
    ASSERT_FALSE(generator->TurnSections().empty());
    const int turn = generator->TurnSections().front();
    // A bottle in the left hand; at home it is drunk and then ready.
    engine::GameObject* prop = Object("Player/Rig/LeftHand/LeftHandPivot/LeftHandModel/Bottle");
    prop->SetActive(true);
    Hands()->BeerManHit(true, prop, world->FindFirst<Sources::BeerMan>());
    // The rate counts road sections: its whole part is the section's index and its fraction the
    // place within it. For a turn at index 3, the loops below stop at about 3.45, late in the
    // turn, and at 4.05, just past it.
    auto rate = [&] { return PlayerFollower()->Rate(); };
    while (rate() < turn + 0.45f) Frames(1);
    // The bottle has to be ready by now. Otherwise the missing throw below would prove nothing
    // about the turn, since an unready bottle is not thrown either.
    ASSERT_TRUE(Hands()->IsReadyToThrow());
    ASSERT_LT(rate(), turn + 1);
    // A press and its release in one go are the throw gesture; it is repeated unchanged after the
    // turn, so the place on the road is what differs.
    Press();
    Release();
    EXPECT_FALSE(PlayerAnimator()->GetBool("ThrowLeft")) << "late in a turn section";
    while (rate() < turn + 1.05f) Frames(1);
    EXPECT_FALSE(PlayerAnimator()->GetBool("ThrowLeft")) << "the release in the turn is not remembered";
    Press();
    Release();
    EXPECT_TRUE(PlayerAnimator()->GetBool("ThrowLeft")) << "after the turn section";
}

TEST_F(BottleLoop, TheArrowKeysStepTheStoredLevelAndLoadItsScene) {
    // Level 9 is the last one before the scene changes, so one step right must alter both the
    // stored level and the loaded scene.
    Play(9);
    Key(engine::KeyCode::RightArrow);
    Frames(3);
    EXPECT_EQ(StoredLevel(), 10);
    EXPECT_EQ(LoadedScene(), 3);

    // At the lower end the step left has nowhere to go: the level stays 0 and must not become
    // negative, yet its scene is loaded afresh.
    Play(0);
    // Kept for its address alone. The reload replaces the scene's objects, so this pointer must
    // not be followed afterwards.
    const Sources::HandsController* before = Hands();
    Key(engine::KeyCode::LeftArrow);
    Frames(3);
    EXPECT_EQ(StoredLevel(), 0);
    EXPECT_EQ(LoadedScene(), 1);
    EXPECT_NE(Hands(), before) << "scene 1 was loaded again";
}

TEST_F(BottleLoop, ALevelSceneWithMissingReferencesLoadsWithErrorsNamingObjectAndFieldAndPlaysOn) {
    // The broken scene is written into a copy of the content, which leaves the shipped scenes
    // untouched for the other tests.
    UseContentCopy();
    // The overrides are keyed by object path and component. They null one single reference and the
    // first entry of a list, and switch the joystick object off so that a lookup for it finds
    // nothing; the three error checks below match these three gaps.
    copy->Write("scenes/Broken.json", R"({"name": "Broken", "template": "templates/level/Level", "overrides": {
      "Player/Rig:HandsController": {"levelController": null, "beerMans": [null, "Runners/Right:BeerMan", "Runners/Left:BeerMan"]},
      "JoystickCanvas/Joystick": {"active": false},
      "LevelGenerator:LevelGenerator": {"templates": [{"template": "templates/tiles/CityShops"}, {"template": "templates/tiles/CityPark"}]}}})");
    // The capture has to exist before the scene is loaded, because the errors are logged during
    // loading.
    engine::LogCapture log;
    // PlayScene is given a scene and no level, so the level is put into the preferences
    // beforehand.
    engine::Prefs::SetInt("pref_level", 0);
    PlayScene("scenes/Broken");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HandsController on 'Rig': levelController is not set"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HandsController on 'Rig': beerMans[0] is not set"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HandsController on 'Rig': no JoystickController"));
    Press();
    Release();
    Seconds(2);
    EXPECT_GT(PlayerFollower()->Rate(), 0.3f) << "the run goes on";
}

} // namespace
} // namespace level_run
