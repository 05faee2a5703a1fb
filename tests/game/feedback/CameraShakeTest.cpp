// The view's shake: an offset on top of the camera's pose while a frame is drawn, taken back after
// it, growing with the shakes asked for and dying down to nothing; whoever places the camera keeps
// the pose they set.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/feedback/CameraShake.h"
#include "support/DrawnPose.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;
using engine::testing::DrawnPose;
using engine::testing::VecNear;

/// Places its object every frame after the shake has moved it, as a camera mover might.
class LateMover : public engine::Component {
public:
    Vec3 place{0};
    void PostUpdate() override { transform()->SetLocalPosition(place); }
};

class Shaking : public ::testing::Test {
protected:
    void SetUp() override {
        camera = world.CreateObject("Camera");
        camera->transform()->SetLocalPosition(rest);
        shake = camera->AddComponent<Sources::CameraShake>();
        shake->duration = 0.5f;
        drawn = camera->AddComponent<DrawnPose>();
    }

    engine::testing::TestWorld world{0.05};
    const Vec3 rest{0, 6, -15};
    engine::GameObject* camera = nullptr;
    Sources::CameraShake* shake = nullptr;
    DrawnPose* drawn = nullptr;
};

TEST_F(Shaking, AShakeMovesTheDrawnViewTakesItBackAfterEachFrameAndDiesDownToNothing) {
    world.Frames(2);
    EXPECT_TRUE(VecNear(drawn->position, rest)) << "no shake, no offset";
    shake->Shake(1);
    float largest = 0;
    for (int frame = 0; frame < 5; ++frame) {
        world.Frames(1);
        largest = std::max(largest, glm::length(drawn->position - rest));
        EXPECT_TRUE(VecNear(camera->transform()->localPosition(), rest)) << "between frames the pose is the camera's own";
        EXPECT_TRUE(VecNear(camera->transform()->localRotation() * Vec3(0, 1, 0), Vec3(0, 1, 0)));
    }
    EXPECT_GT(largest, 0.05f) << "the drawn view was shaken";
    world.RunSeconds(0.5);
    EXPECT_EQ(shake->Trauma(), 0.0f);
    EXPECT_EQ(shake->Offset(), Vec3(0));
    world.Frames(1);
    EXPECT_TRUE(VecNear(drawn->position, rest)) << "settled";
}

TEST_F(Shaking, ShakesAddUpToAFullOneAndFallAtOneOverTheDurationPerSecond) {
    struct Case {
        float first, second, trauma;
    } cases[] = {{0.25f, 0.25f, 0.5f}, {0.75f, 0.75f, 1}, {2, 0, 1}, {0.4f, -1, 0}};
    for (const Case& c : cases) {
        Sources::CameraShake fresh;
        fresh.Shake(c.first);
        fresh.Shake(c.second);
        EXPECT_FLOAT_EQ(fresh.Trauma(), c.trauma) << c.first << " + " << c.second;
    }
    shake->Shake(1);
    world.Frames(5);  // 0.25 s of 0.5
    EXPECT_NEAR(shake->Trauma(), 0.5f, 1e-4f);
}

TEST_F(Shaking, APoseSetAfterTheShakeStaysAsItWasSet) {
    LateMover* mover = camera->AddComponent<LateMover>();
    mover->place = Vec3(2, 7, -12);
    shake->Shake(1);
    for (int frame = 0; frame < 4; ++frame) {
        world.Frames(1);
        EXPECT_TRUE(VecNear(camera->transform()->localPosition(), mover->place)) << "frame " << frame;
    }
}

} // namespace
