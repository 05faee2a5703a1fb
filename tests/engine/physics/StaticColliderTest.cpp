// Colliders of static objects: placed once, paired with whatever may move but never with another
// static object's, triggers included.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace engine::testing {
namespace {

// Checks which pairs of colliders physics looks at when objects carry the static flag, and that a
// flagged collider stays where it was placed. The overlap cases put the same two boxes inside each
// other and vary only the flags, so reported is false just where both objects are static. The
// landing test then moves a flagged floor and clears the flag to show the difference.
struct OverlapCase {
    const char* name;
    bool triggerStatic;
    bool otherStatic;
    bool otherTrigger;
    bool reported;
};

class StaticOverlap : public PhysicsTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(StaticOverlap, IsReportedUnlessBothObjectsAreStatic) {
    const OverlapCase& c = GetParam();
    GameObject* trigger = Object("Trigger", Vec3(0));
    AddBox(trigger, Vec3(2), true);
    Log(trigger);
    GameObject* other = Object("Other", Vec3(0.5f, 0, 0));
    AddBox(other, Vec3(1), c.otherTrigger);
    // The flags are set before the first frame, so the boxes enter the simulation with them.
    trigger->SetStatic(c.triggerStatic);
    other->SetStatic(c.otherStatic);
    world.Frames(3);
    EXPECT_EQ(Take(), c.reported ? std::vector<std::string>{"1 Trigger.TriggerEnter(Other)"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, StaticOverlap,
    ::testing::Values(OverlapCase{"StaticTriggerOverStaticCollider", true, true, false, false},
                      OverlapCase{"StaticTriggerOverStaticTrigger", true, true, true, false},
                      OverlapCase{"StaticTriggerOverMovableCollider", true, false, false, true},
                      OverlapCase{"MovableTriggerOverStaticCollider", false, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ABodyLandsOnAStaticFloorThatStaysWhereItWasPlacedUntilTheFlagIsCleared) {
    GameObject* ground = Ground();
    ground->SetStatic(true);
    GameObject* ball = Object("Ball", Vec3(0, 2, 0));
    AddSphere(ball, 0.5f);
    AddBody(ball);
    world.RunSeconds(1.5);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);

    // Moving a static floor away leaves its collider where it was; cleared, it follows its transform.
    ground->transform()->SetPosition(Vec3(0, -5, 0));
    world.RunSeconds(0.5);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.05f);
    ground->SetStatic(false);
    // The floor is now at y = -5, so the ball falls freely for half a second, about 1.2 units,
    // enough to get from 1 to below 0.
    world.RunSeconds(0.5);
    EXPECT_LT(ball->transform()->position().y, 0.0f);
}

} // namespace
} // namespace engine::testing
