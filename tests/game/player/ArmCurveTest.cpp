// The arm's curve: through the hand's joints without overshooting them, and following each change.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/motion/Spline.h"
#include "game/player/ArmCurve.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec3;

/// The least and greatest z of a spline's curve.
std::pair<float, float> ZRange(const engine::Spline& spline) {
    float low = 1e9f, high = -1e9f;
    const float end = static_cast<float>(spline.NodeCount() - 1);
    for (int i = 0; i <= 100; ++i) {
        const float z = spline.GetSample(end * static_cast<float>(i) / 100).location.z;
        low = std::min(low, z);
        high = std::max(high, z);
    }
    return {low, high};
}

TEST(ArmCurve, PassesThroughTheHandsJointsWithinTheirSpanAndFollowsTheHand) {
    engine::testing::TestWorld world;
    engine::GameObject* handObject = world.CreateObject("Hand");
    auto* hand = handObject->AddComponent<engine::Spline>();
    // A hand's handles point 10 ahead of each node, as the hands controller leaves them.
    hand->SetNodes({{Vec3(0, 0, 0), Vec3(0, 0, 10)}, {Vec3(0, 0, 2.5f), Vec3(0, 0, 12.5f)}, {Vec3(1, 0, 5), Vec3(1, 0, 15)}});
    ASSERT_GT(ZRange(*hand).second, 5.5f) << "the hand's own curve overshoots its tip";

    engine::GameObject* armObject = world.CreateObject("Arm", handObject->transform());
    auto* curve = armObject->AddComponent<engine::Spline>();
    armObject->AddComponent<Sources::ArmCurve>()->hand = hand;
    armObject->SetActive(false);  // the hand is set: take it from the start
    armObject->SetActive(true);

    ASSERT_EQ(curve->NodeCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(curve->Node(i).position, hand->Node(i).position);
    auto [low, high] = ZRange(*curve);
    EXPECT_GE(low, -1e-4f);
    EXPECT_LE(high, 5 + 1e-4f);

    hand->AddNode({Vec3(1, 0, 7.5f), Vec3(1, 0, 17.5f)});
    ASSERT_EQ(curve->NodeCount(), 4);
    EXPECT_EQ(curve->Node(3).position, Vec3(1, 0, 7.5f));
    hand->RemoveNode(1);
    EXPECT_EQ(curve->NodeCount(), 3);
    EXPECT_EQ(curve->Node(1).position, Vec3(1, 0, 5));
}

} // namespace
