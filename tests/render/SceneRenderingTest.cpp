// Drawing the 3D view: lit meshes in front of each other, the UI over them, culling, fog, shadows,
// particles, spline tubes and orthographic cameras, checked on real pixels, with desktop OpenGL and
// with OpenGL ES.
#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/data/Resources.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/graphics/RimLight.h"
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
    // Below the row or two that the smoothing of the horizon's edge blends.
    EXPECT_TRUE(Near(frame.At(2, horizon - 3), {255, 255, 255}, 12));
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

TEST_P(SceneRendering, AShadowShowsOnARoadLaidOverTheGroundUnderAStandingObject) {
    AddCamera(Vec3(0, 4, -4), Vec3(0, 0, 0));
    AddSun();
    AddMesh("Ground", PrimitiveKind::Plane, Vec3(0), Vec3(60, 0, 60), Color(0.1f, 0.8f, 0.1f, 1));
    AddMesh("Road", PrimitiveKind::Box, Vec3(0, -0.2f, 0), Vec3(8, 0.5f, 60), Color(0.1f, 0.8f, 0.1f, 1));  // top 5 cm up
    MeshRenderer* post = AddMesh("Post", PrimitiveKind::Box, Vec3(0, 1, 0), Vec3(0.2f, 2, 0.2f), Color(0.9f, 0.1f, 0.1f, 1));
    auto* shadow = post->gameObject()->AddComponent<BlobShadow>();
    shadow->radius = 1;
    shadow->opacity = 0.8f;
    Pixels frame = Frame();
    // Beside the post's foot, where the disc's core lies, and well away from it.
    const Vec3 beside = world.FindWithTag("MainCamera")->GetComponent<Camera>()->WorldToScreenPoint(Vec3(0.4f, 0.05f, 0));
    const Vec3 away = world.FindWithTag("MainCamera")->GetComponent<Camera>()->WorldToScreenPoint(Vec3(2.5f, 0.05f, 0));
    int under = frame.At(static_cast<int>(beside.x), static_cast<int>(beside.y))[1];
    int clear = frame.At(static_cast<int>(away.x), static_cast<int>(away.y))[1];
    EXPECT_LT(under, clear * 0.6) << "green under the shadow " << under << ", away from it " << clear;
}

TEST_P(SceneRendering, AMirroredBoxLooksLikeTheBoxItMirrors) {
    BuildBoxOnGround();
    Pixels plain = Frame();
    const Camera* camera = world.FindWithTag("MainCamera")->GetComponent<Camera>();
    // Two points of its front face and one of its top face, as the camera sees them.
    const std::vector<Vec3> points{{0, 0.5f, -0.5f}, {0.3f, 0.2f, -0.5f}, {0, 1, 0}};
    // Odd numbers of mirrored axes turn the winding of the faces around, even numbers do not.
    for (Vec3 scale : {Vec3(-1, 1, 1), Vec3(1, 1, -1), Vec3(1, -1, 1), Vec3(-1, -1, 1), Vec3(-1, -1, -1)}) {
        world.Find("Box")->transform()->SetLocalScale(scale);
        Pixels mirrored = Frame();
        for (Vec3 point : points) {
            Vec3 screen = camera->WorldToScreenPoint(point);
            int x = static_cast<int>(screen.x), y = static_cast<int>(screen.y);
            EXPECT_TRUE(Near(mirrored.At(x, y), plain.At(x, y), 3)) << "scale " << scale.x << " " << scale.y << " " << scale.z << " at pixel " << x << " " << y;
        }
    }
}

TEST_P(SceneRendering, ARimLightsTheEdgesOfItsObjectsMeshesOnly) {
    AddCamera(Vec3(0, 0, -10), Vec3(0, 0, 0), Color(0, 0, 0, 1));
    // No light: only the ambient and the rim reach the spheres.
    auto* look = world.CreateObject("Look")->AddComponent<RenderSettings>();
    look->ambientColor = Color(0.2f, 0.2f, 0.2f, 1);
    GameObject* character = world.CreateObject("Character");
    character->transform()->SetPosition(Vec3(-1.5f, 0, 0));
    auto* rim = character->AddComponent<RimLight>();
    rim->intensity = 1;
    GameObject* part = world.CreateObject("Part", character->transform());
    part->AddComponent<MeshRenderer>()->mesh = PrimitiveKind::Sphere;
    part->GetComponent<MeshRenderer>()->segments = 24;
    AddMesh("Plain", PrimitiveKind::Sphere, Vec3(1.5f, 0, 0), Vec3(1), Color(1))->segments = 24;
    Pixels frame = Frame();
    const Camera* camera = world.FindWithTag("MainCamera")->GetComponent<Camera>();
    auto at = [&](Vec3 point) {
        Vec3 screen = camera->WorldToScreenPoint(point);
        return frame.At(static_cast<int>(screen.x), static_cast<int>(screen.y))[1];
    };
    // Near the outline (0.45 of the 0.5 radius out) against the centre, rimmed and plain.
    EXPECT_GT(at(Vec3(-1.5f, 0.45f, 0)), at(Vec3(-1.5f, 0, 0)) + 60);
    EXPECT_LT(std::abs(at(Vec3(1.5f, 0.45f, 0)) - at(Vec3(1.5f, 0, 0))), 25);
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

// Both ways of smoothing edges, each in both contexts.
class SmoothedEdges : public RenderTest, public ::testing::WithParamInterface<std::tuple<bool, EdgeSmoothing>> {
protected:
    SmoothedEdges() : RenderTest(std::get<0>(GetParam())) { smoothing = std::get<1>(GetParam()); }
};

TEST_P(SmoothedEdges, ASlantedEdgeHasIntermediateColours) {
    AddCamera(Vec3(0, 0, -10), Vec3(0, 0, 0), Color(0, 0, 0, 1));
    MeshRenderer* wall = AddMesh("Wall", PrimitiveKind::Box, Vec3(0), Vec3(3, 3, 0.1f), Color(1, 1, 1, 1));
    wall->material.emission = Color(1, 1, 1, 1);
    wall->transform()->SetEulerAngles(Vec3(0, 0, 20));
    Pixels frame = Frame();
    // The rows through the middle cross the wall's slanted left edge from black to white. Drawn
    // without smoothing each pixel is one or the other; smoothed, most rows pass through a pixel in
    // between.
    int blended = 0, rows = 0;
    for (int y = height / 2 - 40; y < height / 2 + 40; ++y, ++rows)
        for (int x = 0; x < width / 2; ++x) {
            int red = frame.At(x, y)[0];
            blended += red > 30 && red < 225;
        }
    EXPECT_GT(blended, rows / 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, SmoothedEdges,
                         ::testing::Combine(::testing::Values(false, true), ::testing::Values(EdgeSmoothing::Multisample, EdgeSmoothing::Filter)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param) ? "Gles30" : "Gl33Core") +
                                    (std::get<1>(info.param) == EdgeSmoothing::Filter ? "Filter" : "Multisample");
                         });

// The road's own tiles, laid as the road lays them (each turned 180°, one after the other), seen
// from just above the road near the joint of two tiles and near a cross street: down a column of
// the road no row is darker than the rows on both sides of it (no seam, no lip of a slab showing).
struct RoadView {
    const char* name;
    Vec3 camera;
    Vec3 target;
};
class RoadTiles : public RenderTest, public ::testing::WithParamInterface<RoadView> {};

TEST_P(RoadTiles, ARowAcrossTheRoadHasNoDarkOutlier) {
    AddCamera(GetParam().camera, GetParam().target);
    AddSun();
    GameObject* tile = world.resources().Template("templates/tiles/CityShops");
    for (float z : {90.0f, 180.0f}) world.Instantiate(tile, Vec3(0, 0, z), Euler(Vec3(0, 180, 0)));
    Pixels frame = Frame();
    const int x = width * 3 / 10;  // on the road, clear of its middle line
    auto brightness = [&](int y) {
        Rgba c = frame.At(x, y);
        return c[0] + c[1] + c[2];
    };
    for (int y = 1; y + 1 < height / 2; ++y)
        EXPECT_GT(brightness(y), std::min(brightness(y - 1), brightness(y + 1)) - 24) << "row " << y << " of " << height;
}

INSTANTIATE_TEST_SUITE_P(Views, RoadTiles,
                         ::testing::Values(RoadView{"TileJoint", Vec3(-5, 1.5f, 86), Vec3(-5, 0, 92)},
                                           RoadView{"CrossStreet", Vec3(-5, 1.5f, 26), Vec3(-5, 0, 32)}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Contexts, SceneRendering, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Gles30" : "Gl33Core"; });

} // namespace
} // namespace engine::testing
