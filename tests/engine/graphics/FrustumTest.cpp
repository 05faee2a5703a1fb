// Frustum culling: a box is dropped only when it lies wholly outside the camera's view.
#include "engine/graphics/Frustum.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

struct BoxCase {
    const char* name;
    Vec3 center;
    Vec3 size;
    bool orthographic;
    bool seen;
};

// The camera stands at the origin looking along +Z: 60° high (perspective) or 10 units high
// (orthographic), on a 1080 × 1920 screen, from 0.3 to 100 units.
const BoxCase kCases[] = {
    {"AheadIsSeen", {0, 0, 10}, {1, 1, 1}, false, true},
    {"BehindIsDropped", {0, 0, -10}, {1, 1, 1}, false, false},
    {"BeyondTheFarPlaneIsDropped", {0, 0, 150}, {1, 1, 1}, false, false},
    {"FarOffToTheSideIsDropped", {30, 0, 10}, {1, 1, 1}, false, false},
    {"AboveTheViewIsDropped", {0, 12, 10}, {1, 1, 1}, false, false},
    {"PokingInFromTheSideIsSeen", {8, 0, 10}, {12, 1, 1}, false, true},
    {"AroundTheCameraIsSeen", {0, 0, 0}, {50, 50, 50}, false, true},
    {"OrthographicInsideIsSeen", {2, 4, 50}, {1, 1, 1}, true, true},
    {"OrthographicJustOutsideIsDropped", {4, 0, 50}, {1, 1, 1}, true, false},
};

class FrustumCulling : public ::testing::TestWithParam<BoxCase> {};

TEST_P(FrustumCulling, KeepsExactlyWhatTheCameraCanSee) {
    const BoxCase& c = GetParam();
    TestWorld world;
    auto* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    camera->orthographic = c.orthographic;
    camera->farClipPlane = 100;
    // Orthographic: 5 units up and down, 5 × 1080 / 1920 = 2.8 units left and right.
    Frustum frustum(camera->projectionMatrix() * camera->worldToCameraMatrix());
    Bounds box{c.center - c.size * 0.5f, c.center + c.size * 0.5f};
    EXPECT_EQ(frustum.Intersects(box), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FrustumCulling, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

TEST(BoundsTransformed, HoldTheMovedTurnedAndScaledBox) {
    Bounds unit{Vec3(-0.5f), Vec3(0.5f)};
    glm::mat4 m = glm::translate(glm::mat4(1), Vec3(10, 0, 0)) * glm::mat4_cast(AngleAxis(45, Vec3Up)) *
                  glm::scale(glm::mat4(1), Vec3(2, 1, 2));
    Bounds moved = unit.Transformed(m);
    // A 2 × 2 square turned 45° about Y reaches √2 along x and z.
    EXPECT_NEAR(moved.min.x, 10 - std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(moved.max.z, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(moved.max.y, 0.5f, 1e-5f);
}

} // namespace
} // namespace engine::testing
