// Turning towards a target: offsets, limits around the offset, smoothing and axes switched off.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/util/LookAt.h"
#include "support/SnippetWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;

// Each test loads a two-object world through Camera(), steps it frame by frame and then checks the
// camera's Euler angles. Pitch and yaw are read through WrapAngle first, so an angle just below
// zero compares as a small negative number instead of one near 360. The expected angles come from
// targets whose direction is easy to work out by hand, such as one on +x, which is a yaw of 90.
class Looking : public ::testing::Test {
protected:
    /// A camera at the origin with a LookAt of these extra fields on the object "Target".
    engine::Transform* Camera(const std::string& fields, Vec3 target) {
        // The extra fields are spliced straight after the target's name, so they must be empty or
        // start with a comma to leave valid JSON.
        world.Load(R"({"name": "Camera", "components": [{"type": "LookAt", "_target": "Target")" + fields + R"(}]},
                      {"name": "Target", "position": [)" + std::to_string(target.x) + "," + std::to_string(target.y) + "," +
                   std::to_string(target.z) + "]}");
        return world.Find("Camera")->transform();
    }
    static float Pitch(engine::Transform* t) { return Sources::LookAt::WrapAngle(t->eulerAngles().x); }
    static float Yaw(engine::Transform* t) { return Sources::LookAt::WrapAngle(t->eulerAngles().y); }
    engine::testing::SnippetWorld world;
};

TEST_F(Looking, WithoutSmoothingItFacesTheTargetTurnedByTheOffsetAtOnce) {
    engine::Transform* camera = Camera(R"(, "_xAxisSmooth": false, "_yAxisSmooth": false, "_offsetAngle": [0, 20])", {10, 0, 0});
    world.Frames(1);
    // A target on +x is a yaw of 90, and the y offset of 20 adds to it: 110.
    EXPECT_NEAR(Yaw(camera), 110, 1e-3f);
    EXPECT_NEAR(Pitch(camera), 0, 1e-3f);
}

TEST_F(Looking, ClampedAnglesStayWithinTheLimitsAroundTheOffsetWhereverTheTargetIs) {
    for (Vec3 target : {Vec3(0, 100, 1), Vec3(0, -100, 1), Vec3(-50, 0, -1), Vec3(50, 3, 2), Vec3(0, 0, 10)}) {
        SCOPED_TRACE(target.x * 1000 + target.y);
        engine::Transform* camera = Camera(R"(, "_xAxisSmooth": false, "_yAxisSmooth": false, "_clampAngleLook": true,
                                              "_offsetAngle": [10, 0], "_maxAnglesLook": [5, 30])", target);
        world.Frames(1);
        // Limits count from the offset: pitch 10 give or take 5 is 5 to 15, yaw 0 give or take 30
        // is -30 to 30.
        EXPECT_GE(Pitch(camera), 5 - 1e-3f);
        EXPECT_LE(Pitch(camera), 15 + 1e-3f);
        EXPECT_GE(Yaw(camera), -30 - 1e-3f);
        EXPECT_LE(Yaw(camera), 30 + 1e-3f);
    }
}

TEST_F(Looking, SmoothingClosesTheRateTimesTheFrameOfTheGapEachFrame) {
    engine::Transform* camera = Camera("", {10, 0, 0});  // yaw 90, rate 10, 60 frames a second
    world.Frames(1);
    EXPECT_NEAR(Yaw(camera), 90 * 10.0f / 60, 1e-3f);
    world.Frames(1);
    // The first frame closes a sixth of 90, which is 15; the second closes a sixth of the
    // remaining 75, giving 27.5.
    EXPECT_NEAR(Yaw(camera), 15 + (90 - 15) * 10.0f / 60, 1e-3f);
}

TEST_F(Looking, AnAxisSwitchedOffKeepsItsAngleAndWithBothOffNothingTurns) {
    engine::Transform* camera = Camera(R"(, "_xAxis": false, "_yAxisSmooth": false)", {0, 10, 10});
    camera->SetEulerAngles({-20, 0, 5});
    world.Frames(1);
    // The target stands 45 degrees above the camera, so a pitch still at -20 shows that the axis
    // was skipped.
    EXPECT_NEAR(Pitch(camera), -20, 1e-3f);
    EXPECT_NEAR(camera->eulerAngles().z, 5, 1e-3f);

    camera = Camera(R"(, "_xAxis": false, "_yAxis": false)", {10, 10, 0});
    world.Frames(1);
    EXPECT_TRUE(engine::testing::VecNear(camera->eulerAngles(), Vec3(0)));
}

TEST(WrapAngle, BringsAnglesIntoTheHalfTurnEitherSide) {
    // An angle above 180 loses one full turn: 540 becomes 180, which then stays. Nothing is added
    // to low angles, so -190 comes back unchanged.
    for (auto [in, out] : {std::pair{190.0f, -170.0f}, {-190.0f, -190.0f}, {540.0f, 180.0f}, {-30.0f, -30.0f}, {359.0f, -1.0f}})
        EXPECT_FLOAT_EQ(Sources::LookAt::WrapAngle(in), out) << in;
}

} // namespace
