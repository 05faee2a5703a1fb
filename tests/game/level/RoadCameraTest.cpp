// The road camera: it stands on the player, takes the road's heading at once, and through a 90°
// corner turns smoothly, ahead of the player's own heading, and settles on the new stretch.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/motion/Spline.h"
#include "game/level/FollowSpline.h"
#include "game/level/RoadCamera.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;
using engine::testing::TestWorld;
using Sources::FollowSpline;
using Sources::RoadCamera;

/// The player's heading about the vertical axis (degrees, −180 to 180).
float YawOf(const engine::Transform* t) { return glm::degrees(std::atan2(t->forward().x, t->forward().z)); }

struct CornerCase {
    const char* name;
    float side;  // +1: the road turns right (towards +x), −1: left
};

class RoadCameraCorner : public ::testing::TestWithParam<CornerCase> {};

TEST_P(RoadCameraCorner, TurnsSmoothlyAheadOfThePlayerAndSettlesOnTheNewStretch) {
    const float side = GetParam().side;
    TestWorld world;
    // Two straight sections along +z, a 90° corner, then a stretch along ±x; a second a section.
    engine::GameObject* road = world.CreateObject("Road");
    auto* spline = road->AddComponent<engine::Spline>();
    spline->SetNodes({{Vec3(0, 4, 0), Vec3(0, 4, 30)},
                      {Vec3(0, 4, 90), Vec3(0, 4, 120)},
                      {Vec3(side * 40, 4, 150), Vec3(side * 70, 4, 150)},
                      {Vec3(side * 130, 4, 150), Vec3(side * 160, 4, 150)},
                      {Vec3(side * 220, 4, 150), Vec3(side * 250, 4, 150)}});
    engine::Transform* player = world.CreateObject("Player")->transform();
    auto* follow = road->AddComponent<FollowSpline>();
    follow->follower = player;
    follow->spline = spline;
    follow->durationInSecond = 1;
    auto* camera = world.CreateObject("CameraRig")->AddComponent<RoadCamera>();
    camera->target = player;
    camera->follower = follow;
    camera->lookAhead = 0.6f;
    camera->turnRate = 4;
    follow->StartFollow();

    world.Frames(1);
    EXPECT_NEAR(camera->Yaw(), 0, 1e-3f);  // the first frame takes the heading at once

    const float turned = side * 90;
    bool ledTheTurn = false;
    float previous = camera->Yaw();
    float playerDone = -1;  // rate at which the player's own heading finished turning
    while (follow->Rate() < 3.6f) {
        world.Frames(1);
        SCOPED_TRACE("rate " + std::to_string(follow->Rate()));
        EXPECT_TRUE(engine::testing::VecNear(camera->transform()->position(), player->position()));
        EXPECT_LE(std::abs(camera->Yaw() - previous), 90 * (1 - std::exp(-4.0f / 60)) + 1e-3f);  // no jumps
        previous = camera->Yaw();
        const float heading = YawOf(player);
        if (std::abs(heading) > 20 && std::abs(heading) < 45) ledTheTurn = ledTheTurn || side * (camera->Yaw() - heading) > 5;
        if (playerDone < 0 && std::abs(heading - turned) < 0.5f) playerDone = follow->Rate();
    }
    EXPECT_TRUE(ledTheTurn);  // it looked round the corner before the player faced that way
    ASSERT_GT(playerDone, 0);
    EXPECT_NEAR(camera->Yaw(), turned, 0.5f);
    const Vec3 view = camera->transform()->forward();
    EXPECT_TRUE(engine::testing::VecNear(view, Vec3(side, 0, 0), 1e-2f));
}

INSTANTIATE_TEST_SUITE_P(Sides, RoadCameraCorner, ::testing::Values(CornerCase{"Right", 1}, CornerCase{"Left", -1}),
                         [](const ::testing::TestParamInfo<CornerCase>& info) { return std::string(info.param.name); });

} // namespace
