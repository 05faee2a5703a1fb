// What a hand touches, by the touched object's tag: runners give their bottle only to an empty hand
// and only while standing; breakable obstacles break a moment later and slow the player, others
// bounce the hands unless a bottle is held; policemen and bystanders fall once; weapons are held.
#include <gtest/gtest.h>

#include "HandsFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/actors/Obstacle.h"
#include "game/actors/Passerby.h"

namespace hands_testing {
namespace {

/// Touchable things away from the road, each with a trigger volume.
const char* kThings = R"(
  {"name": "Crate", "tag": "Obstacle", "position": [20, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "Obstacle", "isDestroyable": true, "trigger": "Crate:BoxCollider"}]},
  {"name": "Wall", "tag": "Obstacle", "position": [30, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "Obstacle", "trigger": "Wall:BoxCollider"}]},
  {"name": "Cop", "tag": "Policeman", "position": [40, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "Animator", "controller": "animators/Flags"}]},
  {"name": "Walker", "tag": "Policeman", "position": [50, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "Animator", "controller": "animators/Flags"}, {"type": "Passerby"}]},
  {"name": "Brick", "tag": "BossThrowing", "position": [60, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
  {"name": "Lamp", "tag": "Untagged", "position": [70, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]})";

// Calls the trigger's handler directly instead of moving a hand into things. The objects can
// therefore stand far from the road, and each contact happens at a chosen moment.
class Touching : public HandsFixture {
protected:
    void SetUp() override {
        HandsFixture::SetUp();
        Load(Scene(kThings));
        StartRun();
        // Looked up after Load because Load creates these objects. Tests that run SetUp again get
        // fresh pointers this way.
        trigger = At<Sources::HandTrigger>("Player/Rig/Left/Pivot/Model");
        hand = At<engine::Animator>("Player/Rig/Left/Pivot/Model");
    }
    /// The left hand's trigger meets the collider of the object at path.
    void Touch(const std::string& path) {
        engine::GameObject* other = Object(path);
        // Ends this helper but not the calling test. The path in the message tells which object
        // was missing.
        ASSERT_NE(other, nullptr) << path;
        trigger->OnTriggerBegin(other->GetComponent<engine::Collider>());
    }
    void TouchRunner() {
        // The collider is added at the moment of the touch, and the handler is called with it
        // directly.
        auto* body = runner->gameObject()->AddComponent<engine::BoxCollider>();
        body->isTrigger = true;
        trigger->OnTriggerBegin(body);
    }
    // Looked up by path on each call, so it stays right after a test has rebuilt the scene.
    engine::GameObject* HandBottle() const { return Object("Player/Rig/Left/Pivot/Model/Bottle"); }
    engine::GameObject* RunnerBottle() const { return runner->Bottle(); }

    Sources::HandTrigger* trigger = nullptr;
    engine::Animator* hand = nullptr;
};

TEST_F(Touching, AStandingRunnerGivesHisBottleToAnEmptyHandAndStumblesForOneFrame) {
    TouchRunner();
    // The bottle does not change its parent: the runner's own is switched off and the one already
    // in the hand is switched on.
    EXPECT_FALSE(RunnerBottle()->activeSelf());
    EXPECT_TRUE(HandBottle()->activeSelf());
    EXPECT_TRUE(hand->GetBool("TakeBottle"));
    EXPECT_TRUE(hands->HasBottle());
    engine::Animator* runnerAnimator = runner->Animator();
    EXPECT_TRUE(runnerAnimator->GetBool("Stumble"));
    // The stumble is raised during the touch and has to be cleared by the frames that follow, or
    // the animator would go on stumbling.
    world.Frames(2);
    EXPECT_FALSE(runnerAnimator->GetBool("Stumble"));
}

TEST_F(Touching, ARunnerGivesNothingWhenKnockedOutAlreadyRobbedOrWhenTheHandsHoldABottleOrASafe) {
    enum class Before { KnockedOut, Robbed, BottleHeld, SafeHeld };
    for (Before before : {Before::KnockedOut, Before::Robbed, Before::BottleHeld, Before::SafeHeld}) {
        SCOPED_TRACE(static_cast<int>(before));
        // Rebuilds the scene by hand, since gtest does so per test and not per round. Otherwise a
        // knocked-out runner would still be down in the next case.
        TearDown();
        SetUp();
        if (before == Before::KnockedOut) runner->Dead();
        if (before == Before::Robbed) RunnerBottle()->SetActive(false);  // his bottle is on its way back to him
        if (before == Before::BottleHeld) SnatchLeft();
        // The safe goes to the right hand while the left one touches the runner: what one hand
        // holds also blocks the other.
        if (before == Before::SafeHeld) At<Sources::HandTrigger>("Player/Rig/Right/Pivot/Model")->GetSafe();
        // The states are recorded because they differ by case: the hand's bottle is already active
        // in BottleHeld, and the runner's is already off in Robbed.
        const bool heldBefore = HandBottle()->activeSelf();
        const bool carriedBefore = RunnerBottle()->activeSelf();
        TouchRunner();
        EXPECT_EQ(RunnerBottle()->activeSelf(), carriedBefore) << "he keeps his bottle, if he has one";
        EXPECT_EQ(HandBottle()->activeSelf(), heldBefore);
        EXPECT_FALSE(hand->GetBool("TakeBottle"));
    }
}

TEST_F(Touching, ASafeIsTakenOnlyByEmptyHands) {
    SnatchLeft();
    trigger->GetSafe();
    EXPECT_FALSE(hands->HasSafe()) << "holding a bottle";
    EXPECT_FALSE(Object("Player/Rig/Left/Pivot/Model/SafeProp")->activeSelf());
    // Starts again with empty hands, because the bottle snatched above would also block the right
    // hand.
    TearDown();
    SetUp();
    auto* right = At<Sources::HandTrigger>("Player/Rig/Right/Pivot/Model");
    // The right hand asks first, so the left one must be refused even though it holds nothing
    // itself.
    right->GetSafe();
    trigger->GetSafe();
    EXPECT_TRUE(hands->HasSafe());
    EXPECT_TRUE(Object("Player/Rig/Right/Pivot/Model/SafeProp")->activeSelf());
    EXPECT_FALSE(Object("Player/Rig/Left/Pivot/Model/SafeProp")->activeSelf()) << "one safe at a time";
}

TEST_F(Touching, ABreakableObstacleSlowsThePlayerAtOnceAndBreaksAMomentLater) {
    Touch("Crate");
    EXPECT_LT(At<Sources::FollowSpline>("Player")->Speed(), 1);
    EXPECT_TRUE(hand->GetBool("Hit"));
    auto* crate = At<engine::BoxCollider>("Crate");
    EXPECT_TRUE(crate->enabled());
    // This wait and the next bracket the break: the trigger is still on after 0.03 s and off after
    // 0.07 s.
    Seconds(0.03);
    EXPECT_TRUE(crate->enabled()) << "not within the same moment";
    Seconds(0.04);
    EXPECT_FALSE(crate->enabled()) << "broken: its trigger is off";
    Seconds(0.2);
    EXPECT_FALSE(hand->GetBool("Hit"));
    // hand is the left hand's own animator, while animator is the rig's. A bounce raises Hit on
    // the latter, which must not happen here.
    EXPECT_FALSE(animator->GetBool("Hit")) << "breaking is no bounce";
}

TEST_F(Touching, AnObstacleDestroyedBeforeItsBreakIsSkipped) {
    Touch("Crate");
    // Destroyed while the delayed break is pending, so the break finds its target gone and has to
    // do nothing.
    world.Destroy(Object("Crate"));
    Seconds(0.2);
    EXPECT_EQ(Object("Crate"), nullptr);
}

TEST_F(Touching, AnUnbreakableObstacleBouncesTheHandsUnlessABottleIsHeld) {
    Touch("Wall");
    EXPECT_TRUE(animator->GetBool("Hit"));
    EXPECT_FALSE(hand->GetBool("Hit"));
    // The first touch has left the rig bouncing, so the second half needs a fresh scene to show
    // that Hit is not raised.
    TearDown();
    SetUp();
    SnatchLeft();
    Touch("Wall");
    EXPECT_FALSE(animator->GetBool("Hit"));
    // The trigger stays on: the wall is not broken, whether or not a bottle is held.
    EXPECT_TRUE(At<engine::BoxCollider>("Wall")->enabled());
}

TEST_F(Touching, PolicemenAndBystandersFallAtTheFirstContactAndCannotBeHitAgain) {
    // Both carry the Policeman tag, but only Walker has a Passerby component. The fall must work
    // with and without it.
    for (const char* path : {"Cop", "Walker"}) {
        SCOPED_TRACE(path);
        Touch(path);
        EXPECT_TRUE(At<engine::Animator>(path)->GetBool("Dead"));
        // Switching the collider off is what rules out a second contact.
        EXPECT_FALSE(At<engine::BoxCollider>(path)->enabled());
        EXPECT_TRUE(hand->GetBool("Hit"));
        Seconds(0.3);
        // Hit must be down again before the next round, or the check for Walker could pass on what
        // Cop's contact left behind.
        EXPECT_FALSE(hand->GetBool("Hit"));
    }
    // Besides its animator, the Passerby component itself must know of the fall.
    EXPECT_TRUE(At<Sources::Passerby>("Walker")->IsDead());
}

TEST_F(Touching, AWeaponIsPickedUpAndAnythingElseIsIgnored) {
    // Comes first, while nothing is held, so the checks below show that an untagged object changes
    // nothing.
    Touch("Lamp");
    EXPECT_FALSE(hand->GetBool("Hit"));
    EXPECT_FALSE(hands->HasBottle());
    // Fetched before the touch, since picking the brick up changes its parent and with it its
    // path.
    engine::Transform* brick = Object("Brick")->transform();
    Touch("Brick");
    // The left hand made the contact, yet the weapon ends up at the right hand's weapon point.
    EXPECT_EQ(brick->parent(), Object("Player/Rig/Right/Pivot/Model/WeaponPoint")->transform());
}

} // namespace
} // namespace hands_testing
