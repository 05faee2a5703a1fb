// A flying coin's model leaps in an arc above the straight line the coin itself flies along: level
// with it at both ends, highest half way; the coin's own flight is Money's, unchanged.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/actors/CoinFlight.h"
#include "game/actors/Money.h"
#include "game/feedback/CameraShake.h"
#include "game/level/RoadFixture.h"
#include "support/VecNear.h"

namespace road_testing {
namespace {

using engine::Vec3;
using engine::testing::VecNear;

class CoinArc : public RoadFixture {};

TEST_F(CoinArc, ACoinsModelArcsAboveItsStraightFlightHighestHalfWayAndLandsLevel) {
    WriteConfig(R"("moneyScore": 1)", "");
    MakeWorld(1);
    engine::GameObject* coin = world->CreateObject("Coin");
    auto* money = coin->AddComponent<Sources::Money>();
    engine::Transform* model = world->CreateObject("Model")->transform();
    model->SetParent(coin->transform(), false);
    model->SetLocalPosition(Vec3(0, 0.9f, 0));
    auto* arc = coin->AddComponent<Sources::CoinFlight>();
    arc->model = model;
    arc->arcHeight = 3;
    world->Frames(2);
    EXPECT_TRUE(VecNear(model->localPosition(), Vec3(0, 0.9f, 0))) << "waiting: at rest";

    money->StartMove(Vec3(0, 0, 12), 12, nullptr);  // one second, a fifth of a unit a frame
    float highest = 0;
    float highestAt = 0;
    while (coin->activeSelf()) {
        world->Frames(1);
        const Vec3 at = coin->transform()->position();
        EXPECT_TRUE(VecNear(Vec3(at.x, at.y, 0), Vec3(0))) << "the coin itself flies straight";
        const float lift = model->localPosition().y - 0.9f;
        EXPECT_GE(lift, -1e-4f);
        if (lift > highest) {
            highest = lift;
            highestAt = at.z;
        }
        if (at.z > 11.5f) {
            EXPECT_LT(lift, 0.5f) << "coming down at the end";
        }
    }
    EXPECT_NEAR(highest, 3, 0.05f);
    EXPECT_NEAR(highestAt, 6, 0.3f);
}

TEST_F(CoinArc, WhileTheViewLeansInTheModelDriftsWithItAndLandsWhereTheCounterIsDrawn) {
    WriteConfig(R"("moneyScore": 1)", "");
    MakeWorld(1);
    engine::Transform* rig = world->CreateObject("Rig")->transform();
    rig->SetLocalEulerAngles(Vec3(0, 90, 0));  // the lean is in the rig's space: (0, -1, 2) there is (2, -1, 0) in the world
    engine::GameObject* camera = world->CreateObject("Camera", rig);
    camera->AddComponent<Sources::CameraShake>()->Lean(Vec3(0, -1, 2));
    engine::GameObject* coin = world->CreateObject("Coin");
    auto* money = coin->AddComponent<Sources::Money>();
    engine::Transform* model = world->CreateObject("Model", coin->transform())->transform();
    auto* flight = coin->AddComponent<Sources::CoinFlight>();
    flight->model = model;
    flight->arcHeight = 0;  // the drift alone
    world->Frames(2);
    EXPECT_TRUE(VecNear(model->localPosition(), Vec3(0))) << "waiting: no drift";

    money->StartMove(Vec3(0, 0, 12), 12, nullptr);
    Vec3 last{0};
    while (coin->activeSelf()) {
        last = model->localPosition();
        world->Frames(1);
    }
    EXPECT_TRUE(VecNear(last, Vec3(2, -1, 0), 0.2f)) << "by the end it has drifted (nearly) the whole lean";
}

} // namespace
} // namespace road_testing
