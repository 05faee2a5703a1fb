// The drawing components as scenes describe them: every field by its name, and a mesh renderer's
// world box following its object.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/SceneManager.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

TEST(SceneComponents, AreReadFromASceneByTheirFieldNames) {
    TempFolder content;
    TestWorld world;
    // The content root has to point at the temporary folder before the load, because the scene
    // file written below exists only there.
    world.app().contentPath = content.Path();
    content.Write("scenes/S.json", R"({"objects": [
      {"name": "Ball", "position": [5, 0, 0], "scale": [2, 2, 2], "components": [
        {"type": "MeshRenderer", "mesh": "Sphere", "size": [1, 2, 1], "segments": 6,
         "material": {"color": "#FF0000", "texture": "textures/Ball", "textureScale": [2, 1],
                      "textureOffset": [0.5, 0], "emission": [0, 0, 1, 1]}},
        {"type": "BlobShadow", "radius": 0.7, "opacity": 0.3, "groundHeight": -1, "fadeHeight": 2}]},
      {"name": "Sun", "rotation": [50, 30, 0], "components": [{"type": "Light", "color": "#FFEECC", "intensity": 1.2}]},
      {"name": "Look", "components": [{"type": "RenderSettings", "ambientColor": "#404060", "fog": true,
        "fogColor": "#AABBCC", "fogStart": 10, "fogEnd": 50}]}]})");
    // The build list names a scene by its path under the content folder without ".json", and
    // LoadScene takes an index into that list, so 0 is scenes/S.
    world.sceneManager().SetBuildList({"scenes/S"});
    ASSERT_NE(world.sceneManager().LoadScene(0), nullptr);

    auto* ball = world.FindFirst<MeshRenderer>();
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->mesh, PrimitiveKind::Sphere);
    EXPECT_EQ(ball->segments, 6);
    // "#FF0000" gives no alpha digits, and the color reads as fully opaque.
    EXPECT_EQ(ball->material.color, Color(1, 0, 0, 1));
    EXPECT_EQ(ball->material.texture, "textures/Ball");
    EXPECT_EQ(ball->material.textureScale, Vec2(2, 1));
    EXPECT_EQ(ball->material.textureOffset, Vec2(0.5f, 0));
    EXPECT_EQ(ball->material.emission, Color(0, 0, 1, 1));
    // The 1 × 2 × 1 sphere at scale 2 around (5, 0, 0).
    Bounds bounds = ball->WorldBounds();
    EXPECT_NEAR(bounds.Center().x, 5.0f, 1e-5f);
    // Height 2 times scale 2 gives 4. Height is the exact measure here: the poles reach the full
    // size, while a sphere of few segments may fall short of it sideways.
    EXPECT_NEAR(bounds.Size().y, 4.0f, 1e-5f);

    auto* shadow = world.FindFirst<BlobShadow>();
    ASSERT_NE(shadow, nullptr);
    // The ground point keeps the ball's x and z and takes its y from groundHeight, so (5, 0, 0)
    // becomes (5, -1, 0).
    EXPECT_EQ(shadow->GroundPoint(), Vec3(5, -1, 0));
    EXPECT_FLOAT_EQ(shadow->fadeHeight, 2);

    auto* sun = world.FindFirst<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    // The length of the difference checks all three components at once; it is zero only when the
    // light looks along its object's forward axis after the 50°, 30°, 0° turn.
    EXPECT_NEAR(glm::length(sun->direction() - Euler(50, 30, 0) * Vec3Forward), 0.0f, 1e-5f);

    auto* look = world.FindFirst<RenderSettings>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->fog);
    EXPECT_FLOAT_EQ(look->fogEnd, 50);
}

TEST(SceneComponents, AMeshRendererFollowsItsFieldsAndItsObject) {
    TestWorld world;
    GameObject* go = world.CreateObject("Crate");
    auto* renderer = go->AddComponent<MeshRenderer>();
    // Asking for the box before the changes matters: a renderer that kept this first result would
    // fail the checks below, since no frame runs and nothing announces the new size or position.
    EXPECT_NEAR(renderer->WorldBounds().Size().x, 1.0f, 1e-5f);
    renderer->size = Vec3(3, 1, 1);
    go->transform()->SetPosition(Vec3(0, 2, 0));
    Bounds bounds = renderer->WorldBounds();
    EXPECT_NEAR(bounds.Size().x, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.Center().y, 2.0f, 1e-5f);
}

} // namespace
} // namespace engine::testing
