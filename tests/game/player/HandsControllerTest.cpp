// The hands controller on a small rig: reaching out with and without steering, pulling back along
// the hand's own joints, the bottle cycle (drinking at home, the throw after the delays, the win
// after the last bottle), the safe and the weapon in hand, bounces and slowdowns, and the errors a
// rig with missing references gives.
#include <algorithm>
#include <cmath>
#include <vector>

#include "HandsFixture.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/base/Log.h"
#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "game/player/ThrowingBottle.h"
#include "game/player/ThrowingSafe.h"
#include "game/player/Weapon.h"
#include "support/VecNear.h"

namespace hands_testing {
namespace {

using engine::Vec3;

// The tip is the last node of the hand's spline, so reaching and pulling back can be read from it.
// The spline must have at least one node.
engine::Vec3 Tip(const engine::Spline* spline) { return spline->Node(spline->NodeCount() - 1).position; }

using HandsController = HandsFixture;

// Drags count as a share of the joystick's radius and are capped at 1: -50 pixels give a heading
// of -0.5, while 100 and 300 both give 1, which is 45 degrees.
struct ReachCase {
    const char* title;
    float dragX;    // screen pixels from the press; the joystick's radius is 100
    float heading;  // expected x step per unit of z
};

TEST_F(HandsController, HeldTipsReachForwardSteeredUpTo45DegreesLeaveJointsAndStopAtTheMaximumLength) {
    for (const ReachCase& c : {ReachCase{"centred", 0, 0}, ReachCase{"full right", 100, 1}, ReachCase{"half left", -50, -0.5f},
                               ReachCase{"beyond the rim", 300, 1}}) {
        SCOPED_TRACE(c.title);
        // Each case needs a fresh rig, as the hands of the previous one are still stretched out.
        TearDown();
        SetUp();
        Load();
        StartRun();
        Press();
        // The press is at x 540, so dragX is added to it. The centred case sends no move at all.
        if (c.dragX != 0) Move(540 + c.dragX);
        std::vector<Vec3> tips;
        for (int i = 0; i < 20; ++i) {
            world.Frames(1);
            tips.push_back(Tip(left));
        }
        const Vec3 tip = Tip(left);
        EXPECT_GE(tip.z, kMaxHandLength);
        // The tip stops after the step that passes the maximum, so it can lie beyond it by less
        // than one step.
        EXPECT_LT(tip.z, kMaxHandLength + kSpeed);
        EXPECT_EQ(tips[18], tips[19]) << "it stays at full length";
        // Taken between two frames early in the reach, before the maximum length stops the tip.
        const Vec3 step = tips[1] - tips[0];
        // Steering turns the step but does not lengthen it. For heading 1 the direction is about
        // (0.71, 0, 0.71), still covering kSpeed per frame.
        EXPECT_TRUE(engine::testing::VecNear(step, kSpeed * glm::normalize(Vec3(c.heading, 0, 1)), 1e-4f));
        EXPECT_TRUE(engine::testing::VecNear(Tip(right) - tip, Vec3(0), 1e-5f));    // both hands move alike, in their own frames
        EXPECT_FALSE(animator->GetBool("Idle"));
        // A joint is left each time the tip passes nodeDistance from the one before.
        ASSERT_GE(left->NodeCount(), 4);
        // The bound leaves out the last segment, from the newest joint to the moving tip, which
        // may be shorter than the node distance.
        for (int i = 0; i + 2 < left->NodeCount(); ++i) {
            const float gap = glm::distance(left->Node(i).position, left->Node(i + 1).position);
            EXPECT_GT(gap, kNodeDistance);
            // A joint is set on the first frame that passes the node distance, so the gap exceeds
            // it by at most one step.
            EXPECT_LE(gap, kNodeDistance + kSpeed + 1e-4f);
        }
        EXPECT_TRUE(engine::testing::VecNear(Object("Player/Rig/Left/Pivot")->transform()->localPosition(), tip, 1e-5f));
        // Turns the pivot's forward axis into the rig's frame, to show that the hand model faces
        // the way it is steered.
        const Vec3 facing = Object("Player/Rig/Right/Pivot")->transform()->localRotation() * Vec3(0, 0, 1);
        EXPECT_TRUE(engine::testing::VecNear(facing, glm::normalize(Vec3(c.heading, 0, 1)), 1e-4f));
    }
}

TEST_F(HandsController, ReleasedTipsPullBackThroughTheirOwnJointsToTwoNodesAndAreIdleAtHome) {
    Load();
    StartRun();
    Press();
    Move(640);  // full right, then back to full left: a bent hand
    world.Frames(3);
    Move(440);
    world.Frames(10);
    std::vector<Vec3> joints;
    // Leaves out the fixed base node and the moving tip, so that the joints left along the way
    // remain.
    for (int i = 1; i + 1 < left->NodeCount(); ++i) joints.push_back(left->Node(i).position);
    ASSERT_GE(joints.size(), 2u);
    Release();
    size_t next = joints.size();  // the joints are reached from the tip back
    int nodes = left->NodeCount();
    // The frame limit turns a hand that never gets home into a failed check instead of an endless
    // loop.
    for (int frame = 0; frame < 200 && !animator->GetBool("Idle"); ++frame) {
        world.Frames(1);
        EXPECT_LE(left->NodeCount(), nodes) << "a node was added while pulling back";
        nodes = left->NodeCount();
        // The tip moves in steps of kSpeedBack and may not land exactly on a joint, so coming
        // within one step counts as passing it. Counting down makes the order matter: a skipped
        // joint leaves next above 0.
        if (next > 0 && glm::distance(Tip(left), joints[next - 1]) <= kSpeedBack) --next;
    }
    EXPECT_EQ(next, 0u) << "joint " << next - 1 << " was never passed";
    EXPECT_TRUE(animator->GetBool("Idle"));
    EXPECT_EQ(left->NodeCount(), 2);
    EXPECT_LT(Tip(left).z - left->Node(0).position.z, kMinHandLength);
    const Vec3 home = Tip(left);
    world.Frames(5);
    EXPECT_EQ(Tip(left), home) << "a hand at home stays";
}

TEST_F(HandsController, BeforeTheFirstPressTheHeldPointerMovesNothingAndThePressOnlyStartsTheRun) {
    Load();
    auto* player = At<Sources::FollowSpline>("Player");
    // A pointer move without a press before it: this alone must neither start the run nor move a
    // hand.
    engine::InputEvent move;
    move.type = engine::InputEvent::Type::PointerMove;
    world.QueueInput(move);
    world.Frames(5);
    // The press that starts the run must not also start a reach. The finger stays down, so the
    // next frame does both: the player moves and the hands go out.
    Press();
    EXPECT_EQ(Tip(left), Vec3(0, 0, 1)) << "the press frame does nothing else";
    world.Frames(1);
    EXPECT_GT(player->Rate(), 0);
    EXPECT_GT(Tip(left).z, 1) << "held after the start: the hands reach";
}

TEST_F(HandsController, ABottleTakenWhileHeldIsDrunkAtHomeAndThrownAtTheNextReleaseAfterTheDelays) {
    Load();
    StartRun();
    Press();
    world.Frames(4);
    // The bottle arrives with the finger still down, so the pull home cannot come from a release.
    SnatchLeft();
    auto* beer = At<engine::ParticleEffect>("Player/Rig/Left/Pivot/Model/Bottle/Beer");
    engine::GameObject* cork = Object("Player/Rig/Left/Pivot/Model/Bottle/Cork");
    int frames = 0;
    while (!animator->GetBool("DrinkLeft") && frames < 100) {
        world.Frames(1);
        ++frames;
        // The cork must stay on during the way back and come off just when the drinking starts.
        if (!animator->GetBool("DrinkLeft")) EXPECT_TRUE(cork->activeSelf());
    }
    ASSERT_TRUE(animator->GetBool("DrinkLeft")) << "the finger is still down: the hand comes home anyway";
    EXPECT_EQ(left->NodeCount(), 2);
    EXPECT_FALSE(cork->activeSelf());
    EXPECT_TRUE(beer->IsEmitting());
    world.Frames(1);
    EXPECT_FALSE(animator->GetBool("DrinkLeft")) << "a one-frame pulse";

    Release();  // before drinkDelay: nothing
    EXPECT_FALSE(animator->GetBool("ThrowLeft"));
    EXPECT_FALSE(hands->IsReadyToThrow());
    // Counted from a moment shortly after the drinking began, so the delay has certainly run out.
    Seconds(kDrinkDelay);
    EXPECT_TRUE(hands->IsReadyToThrow());
    EXPECT_FALSE(beer->IsEmitting());
    Press();
    EXPECT_EQ(Tip(left).z, At<engine::Spline>("Player/Rig/Left")->Node(1).position.z) << "held with a bottle: no reach";
    Release();
    EXPECT_TRUE(animator->GetBool("ThrowLeft"));
    // Checks just before and just after the throw delay: no bottle in flight 0.05 s early, one
    // 0.05 s late.
    Seconds(kThrowDelay - 0.05);
    EXPECT_EQ(CountLive("ThrownBottle"), 0);
    Seconds(0.1);
    EXPECT_FALSE(animator->GetBool("ThrowLeft"));
    ASSERT_EQ(CountLive("ThrownBottle"), 1);
    auto* thrown = world.FindFirst<Sources::ThrowingBottle>();
    EXPECT_TRUE(thrown->IsActive());
    // The bottle in flight is an object of its own. The one in the hand is hidden, not thrown, and
    // can be shown again for the next catch.
    EXPECT_FALSE(Object("Player/Rig/Left/Pivot/Model/Bottle")->activeSelf());
    EXPECT_FALSE(At<engine::Animator>("Player/Rig/Left/Pivot/Model")->GetBool("TakeBottle"));
    EXPECT_FALSE(hands->HasBottle());
    EXPECT_FALSE(hands->IsReadyToThrow());
    EXPECT_EQ(hands->Targets(), 1);
}

TEST_F(HandsController, TheLastBottleStopsThePlayerAtItsReleaseAndTheWinFollowsAfterTheWinDelay) {
    // Set before SetUp is repeated and the scene loaded, so the rig is built for a single bottle.
    bottles = 1;
    SetUp();
    Load();
    StartRun();
    SnatchLeft();
    // Half a second for the hand to come home, then the drinking, after which the throw is ready.
    Seconds(0.5 + kDrinkDelay);
    Press();
    Release();
    Release();  // a second release within the throw delay throws nothing more
    auto* player = At<Sources::FollowSpline>("Player");
    Seconds(kThrowDelay + 0.02);
    EXPECT_EQ(CountLive("ThrownBottle"), 1);
    EXPECT_EQ(hands->Targets(), 0);
    // The rate is recorded rather than compared with a number: what counts is that it no longer
    // changes while the win is pending.
    const float stoppedAt = player->Rate();
    Seconds(kWinDelay - 0.1);
    EXPECT_EQ(player->Rate(), stoppedAt);
    EXPECT_EQ(engine::Prefs::GetInt("pref_level", 0), 0);
    // The stored level is read 0.08 s before and 0.07 s after the win delay has passed since the
    // throw. It must change between the two.
    Seconds(0.15);
    EXPECT_EQ(engine::Prefs::GetInt("pref_level", 0), 1);
}

TEST_F(HandsController, ASafeFreezesTheHeldHandsPullsBackOnReleaseAndIsThrownForwardAtTheNextRelease) {
    Load();
    StartRun();
    Press();
    world.Frames(3);
    // Given while the finger is down and the hands are out, so the checks below show that holding
    // no longer extends them.
    At<Sources::HandTrigger>("Player/Rig/Right/Pivot/Model")->GetSafe();
    const Vec3 frozen = Tip(right);
    world.Frames(5);
    EXPECT_EQ(Tip(right), frozen);
    EXPECT_TRUE(Object("Player/Rig/Right/Pivot/Model/SafeProp")->activeSelf());
    Release();
    EXPECT_FALSE(animator->GetBool("ThrowRight")) << "not ready before the hands are home";
    // Leaves time for the pull back that the release started. It is the next release, not this
    // one, that throws.
    Seconds(1);
    EXPECT_TRUE(hands->IsReadyToThrow());
    Press();
    Release();
    EXPECT_TRUE(animator->GetBool("ThrowRight"));
    Seconds(kThrowDelay + 0.02);
    ASSERT_EQ(CountLive("ThrownSafe"), 1);
    EXPECT_TRUE(world.FindFirst<Sources::ThrowingSafe>() != nullptr) << "the thrown safe is active";
    EXPECT_FALSE(Object("Player/Rig/Right/Pivot/Model/SafeProp")->activeSelf());
    EXPECT_FALSE(hands->HasSafe());
    EXPECT_FALSE(hands->IsReadyToThrow());
}

TEST_F(HandsController, AWeaponIsHeldAtTheWeaponPointASecondOneIsIgnoredAndTheHeldOneFliesAtTheBoss) {
    Load(Scene(R"({"name": "Bat", "position": [3, 0, 9], "components": [{"type": "Weapon"}]},
                  {"name": "Pan", "position": [-3, 0, 9], "components": [{"type": "Weapon"}]})"));
    StartRun();
    // Kept as pointers because picking up and throwing change the bat's parent and so its path.
    engine::Transform* bat = Object("Bat")->transform();
    engine::Transform* pan = Object("Pan")->transform();
    hands->OnGetWeapon(bat);
    hands->OnGetWeapon(pan);
    EXPECT_EQ(bat->parent(), Object("Player/Rig/Right/Pivot/Model/WeaponPoint")->transform());
    // The bat started at (3, 0, 9), so a local position of zero shows that it was moved onto the
    // weapon point and not merely attached.
    EXPECT_EQ(bat->localPosition(), Vec3(0));
    EXPECT_EQ(pan->parent(), nullptr);
    Seconds(0.2);
    ASSERT_TRUE(hands->IsReadyToThrow());
    Press();
    Release();
    EXPECT_TRUE(animator->GetBool("ThrowRight"));
    EXPECT_FALSE(hands->IsReadyToThrow()) << "a weapon throw clears readiness at once";
    Seconds(kThrowDelay + 0.02);
    // Unlike the bottle and the safe, the weapon itself flies: it is detached from the hand and
    // activated, with no thrown copy.
    EXPECT_EQ(bat->parent(), nullptr);
    EXPECT_TRUE(Object("Bat")->GetComponent<Sources::Weapon>()->IsActive());
    EXPECT_FALSE(animator->GetBool("ThrowRight"));
}

TEST_F(HandsController, ABounceRaisesHitForHalfASecondAndPullsTheHeldHandsHomeBeforeTheyReachAgain) {
    Load();
    StartRun();
    Press();
    world.Frames(4);
    // Called directly, so no obstacle or collision is needed.
    hands->ObstacleHit();
    const float reached = Tip(left).z;
    bool cameHome = false;
    float lowest = reached;
    for (int frame = 0; frame < 24; ++frame) {  // 0.4 s, the finger down all along
        world.Frames(1);
        EXPECT_TRUE(animator->GetBool("Hit"));
        // Home means two nodes and a tip below the minimum length, the same state that a released
        // hand comes to rest in.
        cameHome = cameHome || (left->NodeCount() == 2 && Tip(left).z < kMinHandLength);
        // Until home is reached the tip may not move out again. After that the check is off,
        // because the held finger sends it forward.
        if (!cameHome) EXPECT_LE(Tip(left).z, lowest) << "pulled back with the finger down";
        lowest = std::min(lowest, Tip(left).z);
    }
    EXPECT_TRUE(cameHome);
    EXPECT_LT(lowest, kMinHandLength);
    EXPECT_GT(Tip(left).z, lowest) << "home clears the bounce: the held hands reach again";
    // Together with the 0.4 s above this makes 0.52 s, just past the half second for which Hit
    // stays raised.
    Seconds(0.12);
    EXPECT_FALSE(animator->GetBool("Hit"));
}

TEST_F(HandsController, ABrokenObstacleSlowsThePlayerForTheSlowdownTime) {
    Load();
    StartRun();
    auto* player = At<Sources::FollowSpline>("Player");
    hands->OnDestroyObstacle();
    EXPECT_EQ(player->Speed(), kSlowdownSpeed);
    // The speed is read 0.05 s before and 0.05 s after the slowdown ends, which pins both its
    // length and the return to the normal speed of 1.
    Seconds(kSlowdownTime - 0.05);
    EXPECT_EQ(player->Speed(), kSlowdownSpeed);
    Seconds(0.1);
    EXPECT_EQ(player->Speed(), 1);
}

TEST_F(HandsController, MissingReferencesAreReportedByObjectAndFieldAndTheRunGoesOn) {
    std::string scene = Scene();
    // The first cut takes its trailing comma along, so the JSON stays valid. beerMans becomes a
    // list with one null instead, so that there is an entry to report by its index.
    for (const char* cut : {R"("levelController": "Flow:LevelController", )", R"("beerMans": ["Runners/Runner:BeerMan"])"}) {
        size_t at = scene.find(cut);
        // If the fixture's scene text changes, the cut no longer matches, and the test stops here
        // instead of running on an intact rig.
        ASSERT_NE(at, std::string::npos) << cut;
        scene.replace(at, std::string(cut).size(), std::string(cut).rfind("\"beerMans\"", 0) == 0 ? R"("beerMans": [null])" : "");
    }
    // The component is replaced rather than removed, which keeps the list around it valid.
    scene.replace(scene.find(R"({"type": "JoystickController"})"), std::string(R"({"type": "JoystickController"})").size(),
                  R"({"type": "Canvas"})");
    // Has to exist before Load, because the errors are checked right after it, before the run
    // starts.
    engine::LogCapture log;
    Load(scene);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HandsController on 'Rig': levelController is not set"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HandsController on 'Rig': beerMans[0] is not set"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HandsController on 'Rig': no JoystickController"));
    StartRun();
    // Runs the controller with the references missing: it must leave out what needs them and let
    // the player keep moving.
    world.Frames(10);
    EXPECT_GT(At<Sources::FollowSpline>("Player")->Rate(), 0) << "the run goes on";
}

} // namespace
} // namespace hands_testing
