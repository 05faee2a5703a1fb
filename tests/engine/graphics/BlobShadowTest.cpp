// Blob shadows: the disc lies on the ground under the object and fades as the object rises.
#include "engine/graphics/BlobShadow.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

struct HeightCase {
    float height;   // above the ground
    float opacity;  // expected, with opacity 0.5 at the ground and fadeHeight 4
};

class BlobShadowHeights : public ::testing::TestWithParam<HeightCase> {};

TEST_P(BlobShadowHeights, FadeAsTheObjectRises) {
    TestWorld world;
    GameObject* go = world.CreateObject("Runner");
    auto* shadow = go->AddComponent<BlobShadow>();
    shadow->groundHeight = 1;
    go->transform()->SetPosition(Vec3(3, 1 + GetParam().height, -2));
    EXPECT_NEAR(shadow->CurrentOpacity(), GetParam().opacity, 1e-6f);
    EXPECT_EQ(shadow->GroundPoint(), Vec3(3, 1, -2));
}

INSTANTIATE_TEST_SUITE_P(Heights, BlobShadowHeights,
                         ::testing::Values(HeightCase{0, 0.5f}, HeightCase{1, 0.375f}, HeightCase{2, 0.25f}, HeightCase{4, 0},
                                           HeightCase{6, 0}, HeightCase{-0.2f, 0.5f}, HeightCase{-1, 0}),
                         [](const auto& info) {
                             float h = info.param.height;
                             return (h < 0 ? "Below" : "Above") + std::to_string(static_cast<int>(std::abs(h) * 10)) + "Tenths";
                         });

} // namespace
} // namespace engine::testing
