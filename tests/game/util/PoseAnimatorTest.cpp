// Poses shown from an animator's states: blended in and out over their blend time on top of the
// rest pose, offsets of several poses on one transform adding up, each pose on its own target,
// and a sway while in the state.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/data/SceneManager.h"
#include "game/util/PoseAnimator.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;
using engine::testing::VecNear;

// Drives a small rig through an animator whose bool parameters choose the state, and checks how
// the pose animator moves the limbs away from their rest pose. SetUp writes the controller and the
// scene, loads them and runs one frame; the tests then set a parameter and step on. With frames of
// 0.05 seconds a blend time of 0.5 takes 10 frames, and the counts below follow from that.
// Directions are checked by turning the +z axis with a limb's rotation.
class Posing : public ::testing::Test {
protected:
    void SetUp() override {
        world.app().contentPath = content.Path();
        // The transitions start from Any, so a parameter alone decides the state whatever the
        // current one is. Going back to Rest needs both parameters to be false.
        content.Write("animators/Switch.json", R"({"parameters": [{"name": "Up", "type": "bool"}, {"name": "Shake", "type": "bool"}],
          "states": [{"name": "Rest", "length": 1, "loop": true}, {"name": "Up", "length": 1, "loop": true},
                     {"name": "Shake", "length": 1, "loop": true}],
          "transitions": [{"from": "Any", "to": "Up", "conditions": [{"parameter": "Up", "equals": true}]},
                          {"from": "Any", "to": "Shake", "conditions": [{"parameter": "Shake", "equals": true}]},
                          {"from": "Any", "to": "Rest", "conditions": [{"parameter": "Up", "equals": false},
                                                                        {"parameter": "Shake", "equals": false}]}]})");
        // Two of the Up poses aim at the arm, which is what tests their sum. The Shake pose has a
        // blend time of 0, so its sway has full strength from the start.
        content.Write("scenes/Rig.json", R"({"objects": [{"name": "Rig", "components": [
            {"type": "Animator", "controller": "animators/Switch"},
            {"type": "PoseAnimator", "poses": [
              {"state": "Up", "target": "Rig/Arm", "position": [0, 2, 0], "rotation": [0, 90, 0], "blendTime": 0.5},
              {"state": "Up", "target": "Rig/Leg", "rotation": [0, -90, 0], "blendTime": 0.5},
              {"state": "Up", "target": "Rig/Arm", "position": [1, 0, 0], "blendTime": 0.5},
              {"state": "Shake", "target": "Rig/Arm", "swayPosition": [0, 0, 1], "swayFrequency": 1, "blendTime": 0}]}],
          "children": [{"name": "Arm", "position": [0, 1, 0]}, {"name": "Leg", "position": [0, 0, -1]}]}]})");
        world.sceneManager().SetBuildList({"scenes/Rig"});
        world.sceneManager().LoadScene(0);
        animator = world.Find("Rig")->GetComponent<engine::Animator>();
        arm = world.Find("Rig/Arm")->transform();
        world.Frames(1);
    }

    engine::testing::TempFolder content;
    engine::testing::TestWorld world{0.05};
    engine::Animator* animator = nullptr;
    engine::Transform* arm = nullptr;
};

TEST_F(Posing, AStatesPosesBlendInOverTheBlendTimeAddUpAndBlendOutToTheRestPose) {
    EXPECT_TRUE(VecNear(arm->localPosition(), Vec3(0, 1, 0)));
    animator->SetBool("Up", true);
    world.Frames(1);  // the state is entered; a first step of blending
    // With the frame above this makes 5 frames, 0.25 of the 0.5 seconds, so half of the summed
    // offset (1, 2, 0) is expected.
    world.Frames(4);
    EXPECT_TRUE(VecNear(arm->localPosition(), Vec3(0, 1, 0) + 0.5f * Vec3(1, 2, 0), 0.11f)) << "half way";
    world.Frames(6);
    // 11 frames are past the blend time, so the offsets apply in full: rest (0, 1, 0) plus (0, 2,
    // 0) plus (1, 0, 0).
    EXPECT_TRUE(VecNear(arm->localPosition(), Vec3(1, 3, 0)));
    EXPECT_TRUE(VecNear(arm->localRotation() * Vec3(0, 0, 1), Vec3(1, 0, 0)));
    animator->SetBool("Up", false);
    world.Frames(12);
    EXPECT_TRUE(VecNear(arm->localPosition(), Vec3(0, 1, 0)));
    EXPECT_TRUE(VecNear(arm->localRotation() * Vec3(0, 0, 1), Vec3(0, 0, 1)));
}

TEST_F(Posing, EachPoseTurnsItsOwnTargetAndAPoseHeldStillKeepsItsTargetPosed) {
    engine::Transform* leg = world.Find("Rig/Leg")->transform();
    animator->SetBool("Up", true);
    world.Frames(12);
    EXPECT_TRUE(VecNear(leg->localRotation() * Vec3(0, 0, 1), Vec3(-1, 0, 0)));
    // This pose gives no position, so the leg stays at its rest place while it turns.
    EXPECT_TRUE(VecNear(leg->localPosition(), Vec3(0, 0, -1)));
    EXPECT_TRUE(VecNear(arm->localRotation() * Vec3(0, 0, 1), Vec3(1, 0, 0)));
    leg->SetLocalRotation(engine::QuatIdentity());  // turned by something else while the pose holds
    world.Frames(1);
    // The pose is written again in each frame that it holds, so a change from elsewhere lasts only
    // until the next one.
    EXPECT_TRUE(VecNear(leg->localRotation() * Vec3(0, 0, 1), Vec3(-1, 0, 0)));
}

TEST_F(Posing, ASwaySwingsBothWaysWhileInItsState) {
    animator->SetBool("Shake", true);
    float lowest = 0, highest = 0;
    // 20 frames are one second, a full cycle at frequency 1. The samples lie 18 degrees apart, so
    // one falls within 9 degrees of each crest and reaches at least 0.98 of the sway.
    for (int i = 0; i < 20; ++i) {
        world.Frames(1);
        lowest = std::min(lowest, arm->localPosition().z);
        highest = std::max(highest, arm->localPosition().z);
    }
    EXPECT_GT(highest, 0.9f);
    EXPECT_LT(lowest, -0.9f);
    // The sway is along z only, so the arm's rest height of 1 must not change.
    EXPECT_NEAR(arm->localPosition().y, 1, 1e-5);
}

TEST_F(Posing, APhaseShiftsTheSwayClock) {
    world.Find("Rig")->GetComponent<Sources::PoseAnimator>()->phase = 0.25f;  // a quarter cycle: the crest
    animator->SetBool("Shake", true);
    world.Frames(2);  // entered, then one step of 0.05 s from the shifted start
    // Three frames have run since the load, one in SetUp and two here. The clock is therefore 0.15
    // + 0.25 = 0.4 of a cycle, or 144 degrees, and the arm is expected at about 0.588.
    const float clock = 3 * 0.05f + 0.25f;
    EXPECT_NEAR(arm->localPosition().z, std::sin(2 * 3.14159265f * clock), 1e-3);
}

} // namespace
