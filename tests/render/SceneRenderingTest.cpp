// Drawing the 3D view: lit meshes in front of each other, the UI over them, culling, fog, shadows,
// particles, spline tubes and orthographic cameras, checked on real pixels, with desktop OpenGL and
// with OpenGL ES.
#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/SplineTube.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/motion/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Every case runs in an OpenGL 3.3 core context and in an OpenGL ES 3.0 one.
class SceneRendering : public RenderTest, public ::testing::WithParamInterface<bool> {
protected:
    SceneRendering() : RenderTest(GetParam()) {}
    /// A red box standing on a wide green ground, seen from behind and above.
    void BuildBoxOnGround() {
        AddCamera(Vec3(0, 2, -6), Vec3(0, 0.5f, 0));
        AddSun();
        AddMesh("Ground", PrimitiveKind::Plane, Vec3(0), Vec3(60, 0, 60), Color(0.1f, 0.8f, 0.1f, 1));
        AddMesh("Box", PrimitiveKind::Box, Vec3(0, 0.5f, 0), Vec3(1), Color(0.9f, 0.1f, 0.1f, 1));
    }
};

TEST_P(SceneRendering, ARedBoxInFrontOfAGreenPlaneUnderALabel) {
    BuildBoxOnGround();
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* label = world.CreateObject("Score", canvas->transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->anchorMin = Vec2(0, 1);
    rect->anchorMax = Vec2(1, 1);
    rect->pivot = Vec2(0.5f, 1);
    rect->sizeDelta = Vec2(0, 200);
    auto* text = label->AddComponent<Text>();
    text->text = "SCORE 1234";
    text->fontSize = 120;
    text->alignment = TextAnchor::MiddleCenter;

    Pixels frame = Frame();
    EXPECT_TRUE(Dominant(frame.At(width / 2, height / 2), 0)) << "box at the centre";
    EXPECT_TRUE(Dominant(frame.At(width / 2, 5), 1)) << "ground at the bottom";
    // The label covers the top 200 of 1920 canvas units: some of its pixels are white text.
    int white = 0;
    for (int y = height - height * 200 / 1920; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgba c = frame.At(x, y);
            white += c[0] > 200 && c[1] > 200 && c[2] > 200;
        }
    EXPECT_GT(white, 100);
}

TEST_P(SceneRendering, TheTopOfABoxInTheSunIsBrighterThanItsSideInShade) {
    BuildBoxOnGround();
    world.Find("Sun")->transform()->SetEulerAngles(Vec3(90, 0, 0));  // straight down
    world.FindWithTag("MainCamera")->transform()->SetPosition(Vec3(0, 4, -3));
    world.FindWithTag("MainCamera")->transform()->LookAt(Vec3(0, 0.5f, 0));
    Pixels frame = Frame();
    // Down the middle column the box shows its top face, then its front face.
    auto reddish = [](const Rgba& c) { return c[0] > 40 && c[0] > 2 * c[1]; };
    int top = -1, bottom = -1;
    for (int y = height - 1; y >= 0; --y)
        if (reddish(frame.At(width / 2, y))) {
            if (top < 0) top = y;
            bottom = y;
        }
    ASSERT_GT(top - bottom, 20);
    EXPECT_GT(frame.At(width / 2, top - 3)[0], frame.At(width / 2, bottom + 3)[0] + 60);
}

TEST_P(SceneRendering, AnObjectOutOfViewCostsNoDrawCall) {
    BuildBoxOnGround();
    Frame();
    const RenderStats seen = renderer->stats();
    EXPECT_EQ(seen.meshesDrawn, 2);
    EXPECT_EQ(seen.meshesCulled, 0);

    world.Find("Box")->transform()->SetPosition(Vec3(0, 0.5f, -20));  // behind the camera
    Frame();
    EXPECT_EQ(renderer->stats().meshesDrawn, 1);
    EXPECT_EQ(renderer->stats().meshesCulled, 1);
    EXPECT_EQ(renderer->stats().drawCalls, seen.drawCalls - 1);
}

TEST_P(SceneRendering, FarGroundFadesIntoTheFogColour) {
    BuildBoxOnGround();
    auto* settings = world.CreateObject("Look")->AddComponent<RenderSettings>();
    settings->fog = true;
    settings->fogColor = Color(1, 1, 1, 1);
    settings->fogStart = 8;
    settings->fogEnd = 20;
    Pixels frame = Frame();
    EXPECT_TRUE(Dominant(frame.At(width / 2, 5), 1)) << "near ground is clear";
    // Just under the horizon the ground is more than 20 units away.
    int horizon = 0;
    for (int y = 0; y < height; ++y)
        if (Near(frame.At(2, y), {25, 25, 76}, 3)) {  // the background colour
            horizon = y;
            break;
        }
    ASSERT_GT(horizon, 0);
    EXPECT_TRUE(Near(frame.At(2, horizon - 2), {255, 255, 255}, 12));
}

TEST_P(SceneRendering, ABlobShadowDarkensTheGroundUnderItsObject) {
    AddCamera(Vec3(0, 6, -0.01f), Vec3(0, 0, 0));
    AddSun();
    AddMesh("Ground", PrimitiveKind::Plane, Vec3(0), Vec3(60, 0, 60), Color(0.1f, 0.8f, 0.1f, 1));
    GameObject* floating = world.CreateObject("Floating");
    floating->transform()->SetPosition(Vec3(0, 1, 0));
    auto* shadow = floating->AddComponent<BlobShadow>();
    shadow->radius = 1;
    shadow->opacity = 0.8f;
    Pixels frame = Frame();
    int under = frame.At(width / 2, height / 2)[1], away = frame.At(width / 2, height / 2 + height / 4)[1];
    EXPECT_LT(under, away * 0.6);
}

TEST_P(SceneRendering, ParticlesAreDrawnAsSpotsFacingTheCamera) {
    AddCamera(Vec3(0, 0, -5), Vec3(0, 0, 0), Color(0, 0, 0, 1));
    auto* effect = world.CreateObject("Sparks")->AddComponent<ParticleEffect>();
    effect->burstCount = 1;
    effect->emissionRate = 0;
    effect->startSpeed = Vec2(0);
    effect->startSize = Vec2(2);
    effect->startColor = Color(1, 1, 0, 1);
    effect->endColor = Color(1, 1, 0, 1);
    Pixels frame = Frame();
    ASSERT_EQ(effect->ParticleCount(), 1);
    Rgba centre = frame.At(width / 2, height / 2);
    EXPECT_GT(centre[0], 200);
    EXPECT_GT(centre[1], 200);
    EXPECT_LT(centre[2], 40);
    EXPECT_TRUE(Near(frame.At(width / 2 + width / 3, height / 2), {0, 0, 0}, 2)) << "nothing beyond the spot";
}

TEST_P(SceneRendering, ASplineTubeIsDrawnAlongItsSplineAndMovesWithIt) {
    AddCamera(Vec3(0, 0, -10), Vec3(0, 0, 0), Color(0, 0, 0, 1));
    AddSun();
    GameObject* arm = world.CreateObject("Arm");
    auto* spline = arm->AddComponent<Spline>();
    spline->SetNodes({{{-3, 0, 0}, {-2, 0, 0}}, {{3, 0, 0}, {4, 0, 0}}});
    auto* tube = arm->AddComponent<SplineTube>();
    tube->radius = 0.4f;
    tube->material.color = Color(0.2f, 0.3f, 1, 1);
    tube->material.emission = Color(0, 0, 0.5f, 1);
    Pixels frame = Frame();
    EXPECT_TRUE(Dominant(frame.At(width / 2, height / 2), 2));
    EXPECT_TRUE(Near(frame.At(width / 2, height / 2 + height / 4), {0, 0, 0}, 2));

    spline->SetNodes({{{-3, 3, 0}, {-2, 3, 0}}, {{3, 3, 0}, {4, 3, 0}}});
    frame = Frame();
    EXPECT_TRUE(Near(frame.At(width / 2, height / 2), {0, 0, 0}, 2)) << "the tube left the middle";
}

TEST_P(SceneRendering, AnOrthographicCameraShowsItsSizeWhateverTheDistance) {
    Camera* camera = AddCamera(Vec3(0, 0, -50), Vec3(0, 0, 0), Color(0, 0, 0, 1));
    camera->orthographic = true;
    camera->orthographicSize = 2;  // 4 units high
    AddMesh("Wall", PrimitiveKind::Box, Vec3(0), Vec3(10, 3.6f, 1), Color(1, 1, 1, 1))->material.emission = Color(1, 1, 1, 1);
    Pixels frame = Frame();
    // 3.6 of 4 units: the wall ends 5 % below the top edge.
    EXPECT_TRUE(Near(frame.At(width / 2, height * 93 / 100), {255, 255, 255}, 2));
    EXPECT_TRUE(Near(frame.At(width / 2, height * 97 / 100), {0, 0, 0}, 2));
}

TEST_P(SceneRendering, ASpriteFlattenedToNoDepthIsLitLikeOneOfFullDepth) {
    AddCamera(Vec3(0, 0, -10), Vec3(0, 0, 0), Color(0, 0, 0, 1));
    AddSun(Vec3(0, 0, 0));  // shining along +Z, onto the sprite's front
    GameObject* sky = world.CreateObject("Sky");
    auto* sprite = sky->AddComponent<SpriteRenderer>();
    sprite->spriteSize = {200, 200};
    sprite->material.color = Color(1, 0.5f, 0.2f, 1);
    Rgba lit = Frame().At(width / 2, height / 2);
    EXPECT_GT(lit[0], 120);
    sky->transform()->SetLocalScale(Vec3(1, 1, 0));
    EXPECT_TRUE(Near(Frame().At(width / 2, height / 2), lit, 2));
}

INSTANTIATE_TEST_SUITE_P(Contexts, SceneRendering, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace engine::testing
