// How the characters and the feedback look in the shipped level scenes: limbs that swing only while
// their owner runs or walks, knocked-down people that end up lying, each hand at the tip of its arm
// whether it reaches out or pulls back, fingers that close on what the hand holds, and every hit
// or break answered in its own frame by a burst of particles and a shake of the view.
#include <algorithm>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/data/Resources.h"
#include "engine/graphics/Camera.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Money.h"
#include "game/actors/Obstacle.h"
#include "game/actors/Passerby.h"
#include "game/feedback/CameraShake.h"

namespace level_run {
namespace {

using engine::Vec3;

constexpr int kFirstLevel = 0;

// Both vectors are normalised, so their lengths do not matter, but neither may be zero. Rounding
// can push the dot product of two equal directions slightly above 1, where acos gives NaN; the
// clamp prevents that. For example (0, 1, 0) and (0, 0, 2) have a dot product of 0 and give 90
// degrees.
float DegreesBetween(Vec3 a, Vec3 b) {
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

class CharacterLook : public LevelRun {
protected:
    engine::GameObject* Spawn(const std::string& contentPath) {
        return world->Instantiate(world->resources().Template(contentPath));
    }
    /// The widest angle a limb's downward axis turns through over a second, from where it was.
    float LimbSwing(engine::Transform* limb) {
        // The local rotation is used, so turns and travel of the whole body do not count as swing.
        // A limb twisting about its own length goes unnoticed, since its downward axis stays put.
        const Vec3 first = limb->localRotation() * Vec3(0, -1, 0);
        // The result depends on where in the swing the measuring starts. A limb going 40 degrees
        // to either side yields 80 when begun at one end and 40 when begun in the middle, which is
        // why the tests ask for no more than 30.
        float widest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            widest = std::max(widest, DegreesBetween(first, limb->localRotation() * Vec3(0, -1, 0)));
        }
        return widest;
    }
    Sources::CameraShake* Shake() const { return At<Sources::CameraShake>("CameraRig/Main Camera"); }
};

TEST_F(CharacterLook, LegsSwingWhileTheirOwnerRunsOrWalksAndStayStillWhileHeStands) {
    Play(kFirstLevel);
    engine::GameObject* policeman = Spawn("templates/props/Policeman");
    engine::GameObject* bystander = Spawn("templates/props/Passerby");
    engine::Transform* runnerLeg = Object("Runners/Center/Model/LegL")->transform();
    // A frame for the two newly spawned figures to take up their animation before their first pose
    // is recorded.
    Frames(1);
    EXPECT_LT(LimbSwing(runnerLeg), 1) << "a runner waiting for the start";
    EXPECT_LT(LimbSwing(policeman->transform()->Find("Model/LegR")), 1) << "a policeman on duty";
    EXPECT_GT(LimbSwing(bystander->transform()->Find("Model/LegL")), 30) << "a bystander on his walk";
    Press();
    // The legs need a few frames to pass from standing to running before they are measured.
    Frames(10);
    EXPECT_GT(LimbSwing(runnerLeg), 30) << "a runner on the run";
    EXPECT_GT(LimbSwing(Object("Runners/Center/Model/Body/ArmL")->transform()), 30) << "his free arm";
}

TEST_F(CharacterLook, ThePlayersFeetStepOnlyWhileTheRoadGoesBy) {
    Play(kFirstLevel);
    engine::Transform* foot = Object("Player/Rig/Body/Legs/FootL")->transform();
    // Measures how far the foot travels back and forth in a second. The local position is taken so
    // that the player's own advance along the road does not count; a foot going from -0.4 to 0.4
    // gives a stride of 0.8.
    auto stride = [&] {
        // Both ends start at the present position, so a foot that does not move yields exactly 0.
        float low = foot->localPosition().z, high = low;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            low = std::min(low, foot->localPosition().z);
            high = std::max(high, foot->localPosition().z);
        }
        return high - low;
    };
    EXPECT_LT(stride(), 0.01f) << "standing at the start";
    Press();
    EXPECT_GT(stride(), 0.6f) << "running";
    PlayerFollower()->StopFollow();  // as at the win
    // Ten frames for the feet to come to rest; measured right away, the last step would still
    // count as a stride.
    Frames(10);
    EXPECT_LT(stride(), 0.01f) << "stopped";
}

TEST_F(CharacterLook, AKnockedDownRunnerPolicemanOrBystanderEndsLyingOnTheGround) {
    Play(kFirstLevel);
    Press();
    engine::GameObject* policeman = Spawn("templates/props/Policeman");
    engine::GameObject* bystander = Spawn("templates/props/Passerby");
    engine::GameObject* runner = Object("Runners/Center");
    Frames(30);
    // The three are felled in different ways: the policeman by his animator flag alone, the
    // bystander by the flag and Dead(), the runner by Dead() alone, which has to bring about the
    // fall by itself.
    policeman->GetComponent<engine::Animator>()->SetBool("Dead", true);  // as a hand knocks him down
    bystander->GetComponent<engine::Animator>()->SetBool("Dead", true);
    bystander->GetComponent<Sources::Passerby>()->Dead();
    runner->GetComponent<Sources::BeerMan>()->Dead();  // as a bottle knocks him out
    Seconds(1.5);
    for (engine::GameObject* fallen : {policeman, bystander, runner}) {
        // The body's up axis stands for the spine: near 0 degrees from the vertical when standing,
        // 90 when flat on the ground. Asking for more than 60 leaves room for a slanted final
        // pose.
        const Vec3 spine = fallen->transform()->Find("Model/Body")->up();
        EXPECT_GT(DegreesBetween(spine, Vec3(0, 1, 0)), 60) << fallen->name << " lies, his body across the ground";
    }
}

TEST_F(CharacterLook, EachHandSitsAtItsArmsTipWhileReachingOutAndPullingBack) {
    Play(kFirstLevel);
    struct Arm {
        const char* arm;
        const char* hand;
    } arms[] = {{"Player/Rig/LeftHand/Arm", "Player/Rig/LeftHand/LeftHandPivot/LeftHandModel"},
                {"Player/Rig/RightHand/Arm", "Player/Rig/RightHand/RightHandPivot/RightHandModel"}};
    // Compares both hands with their arms for one frame. The text passed in names the phase in a
    // failure message.
    auto expectHandsAtTips = [&](const char* when) {
        for (const Arm& a : arms) {
            const auto* curve = At<engine::Spline>(a.arm);
            // The last node is the tip, but its position is in the arm's own space. It is taken to
            // world space first, since the hand model's position is a world position.
            const Vec3 tip = curve->transform()->TransformPoint(curve->Node(curve->NodeCount() - 1).position);
            EXPECT_LT(glm::length(Object(a.hand)->transform()->position() - tip), 0.3f) << a.hand << ", " << when;
        }
    };
    StartReaching();
    // The longest reach seen. The comparison above would also hold for arms that stayed at home,
    // so the test has to prove that they grew.
    float reached = 0;
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        expectHandsAtTips("reaching out");
        reached = std::max(reached, Tip(RightHand()).z);
    }
    EXPECT_GT(reached, 5) << "the arms grew";
    Release();
    // Checked frame by frame again, because pulling back takes nodes off the arm and the hand has
    // to follow a tip that changes from one node to another.
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        expectHandsAtTips("pulling back");
    }
}

TEST_F(CharacterLook, AHandIsOpenWhileReachingAndClosesItsFingersOnWhatItHolds) {
    Play(kFirstLevel);
    StartReaching();
    engine::Transform* hand = RightHandModel();
    engine::Transform* fingers = hand->Find("Fingers");
    Frames(20);
    // The direction of the fingers relative to the hand, recorded while it is open. Both later
    // checks compare with this one value, so the hand must return to the same pose and not merely
    // loosen its grip.
    const Vec3 open = fingers->localRotation() * Vec3(0, 0, 1);
    hand->GetComponent<engine::Animator>()->SetBool("TakeBottle", true);  // as a hand takes a bottle
    // Half a second lets the fingers finish closing; a check in the next frame would catch them on
    // their way.
    Seconds(0.5);
    EXPECT_GT(DegreesBetween(open, fingers->localRotation() * Vec3(0, 0, 1)), 30) << "gripping";
    hand->GetComponent<engine::Animator>()->SetBool("TakeBottle", false);  // thrown
    Seconds(0.5);
    EXPECT_LT(DegreesBetween(open, fingers->localRotation() * Vec3(0, 0, 1)), 1) << "open again";
}

TEST_F(CharacterLook, ACoinBobsWhereItLiesUntilItLeapsToTheCounter) {
    Play(kFirstLevel);
    const Vec3 lies(3, 4.4f, 10);
    Sources::Money* coin = Sources::Money::Scatter(*world, world->resources().Template("templates/props/Coin"), lies, 0);
    // The coin is dereferenced right below, so a failed scatter ends the test here.
    ASSERT_TRUE(coin);
    engine::Transform* model = coin->transform()->Find("Model");
    float low = model->position().y, high = low;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        low = std::min(low, model->position().y);
        high = std::max(high, model->position().y);
        // The height is left out of the distance on purpose: up and down the model may move,
        // sideways it may not.
        EXPECT_LT(glm::length(Vec3(model->position().x - lies.x, 0, model->position().z - lies.z)), 1e-3f)
            << "bobs where it lies";
    }
    EXPECT_GT(high - low, 0.4f) << "waiting, it bobs";
    // From here on the height is taken relative to the coin. The leap is then the model rising
    // above its own coin, and a coin that climbs on its way to the counter does not pass for one.
    const float rest = model->localPosition().y;
    coin->StartMove(lies + Vec3(0, 0, 12), 12, Screen());
    float lift = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        lift = std::max(lift, model->localPosition().y - rest);
        // Coin and model are compared in the ground plane: the coin does the travelling, and the
        // model adds height alone.
        EXPECT_LT(glm::length(Vec3(model->position().x, 0, model->position().z) -
                              Vec3(coin->transform()->position().x, 0, coin->transform()->position().z)), 1e-3f)
            << "flying, the model keeps to the coin";
    }
    EXPECT_GT(lift, 1) << "it leaps";
}

// One thing to run into and the effect expected from it. The first field becomes the test's name,
// so it has to consist of letters, digits or underscores.
struct Knock {
    const char* what;
    const char* contentPath;
    const char* burst;  // the effect that bursts, from the player's rig or from the thing met
    // Decides how the burst path is read: from the spawned thing when true, from the scene's root
    // when false.
    bool onTheThing;
};

class Feedback : public CharacterLook, public ::testing::WithParamInterface<Knock> {};

TEST_P(Feedback, AHitOrBreakBurstsIntoParticlesAndShakesTheViewInItsFrameAndTheShakeDiesDown) {
    const Knock& k = GetParam();
    Play(kFirstLevel);
    StartReaching();
    engine::GameObject* thing = Spawn(k.contentPath);
    PutAtRightHand(thing, 2.5f, 1.0f);
    // Looked up before the hit, so that the count of particles can be watched from the frame
    // before the burst on.
    engine::ParticleEffect* burst = (k.onTheThing ? thing->transform()->Find(k.burst) : Object(k.burst)->transform())
                                        ->GetComponent<engine::ParticleEffect>();
    ASSERT_TRUE(burst);
    ASSERT_TRUE(Shake()) << "the camera shakes";
    // The zero before the hit matters: without it a shake left over from something else could pass
    // for the answer to this hit.
    EXPECT_EQ(Shake()->Trauma(), 0.0f) << "still before";
    // Stepping ends in the very frame the first particles appear, at most 30 frames on, so the
    // checks after it look at that same frame and a shake starting one frame late fails.
    ASSERT_TRUE(StepUntil([&] { return burst->ParticleCount() > 0; }, 30)) << "nothing burst";
    EXPECT_GT(Shake()->Trauma(), 0.0f) << "the view shakes in the frame of the burst";
    EXPECT_NE(Shake()->Offset(), Vec3(0));
    Seconds(1.5);
    // Exact zeros: the shake has to end completely and put the view back, not just fade to
    // something small.
    EXPECT_EQ(Shake()->Trauma(), 0.0f);
    EXPECT_EQ(Shake()->Offset(), Vec3(0));
}

INSTANTIATE_TEST_SUITE_P(
    Knocks, Feedback,
    ::testing::Values(Knock{"CrateBreaks", "templates/obstacles/Crate", "Dust", true},
                      Knock{"PolicemanFalls", "templates/props/Policeman", "Poof", true},
                      Knock{"HandsBounceOffABarrier", "templates/obstacles/Barrier",
                            "Player/Rig/RightHand/RightHandPivot/RightHandModel/Bump", false}),
    [](const ::testing::TestParamInfo<Knock>& info) { return std::string(info.param.what); });

} // namespace
} // namespace level_run
