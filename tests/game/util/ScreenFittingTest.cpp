// Screen fitting: the world rectangle measured once from the screen, and the components that anchor,
// scale and size things against it; the UI rectangle's inset setters.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/util/RectTransformExtensions.h"
#include "game/util/ScreenRectangle.h"
#include "support/SnippetWorld.h"
#include "support/VecNear.h"

namespace {

using Sources::ScreenRectangle;

// Sets a screen size, then checks the world rectangle derived from it and the components that
// place, scale or size things against it. The rectangle is static and measured at its first use,
// so it is reset around each test, and a test has to set the screen before anything reads it. The
// perspective camera fit is different, as it follows each later change of the screen. The inset
// setters at the end work on a UI panel of their own and need no screen size.
class ScreenFitting : public ::testing::Test {
protected:
    void SetUp() override { ScreenRectangle::ResetStatics(); }
    void TearDown() override { ScreenRectangle::ResetStatics(); }
    void Screen(int width, int height) {
        world.app().screenWidth = width;
        world.app().screenHeight = height;
    }
    engine::testing::SnippetWorld world;
};

TEST_F(ScreenFitting, TheRectangleIsAlwaysTheTargetWidthAndAsHighAsTheScreenAspectMakesIt) {
    struct Case {
        int width, height;
        float ratio, rectangleHeight;
    };
    // The width stays 20.48 and the height is that width divided by the ratio: 20.48 / 1.777778 =
    // 11.52 and 20.48 / 0.5625 = 36.408889. A 0 by 0 screen has no aspect, so the ratio 2 is used,
    // giving 20.48 / 2 = 10.24.
    for (Case c : {Case{1920, 1080, 1.777778f, 11.52f}, Case{1080, 1920, 0.5625f, 36.408889f}, Case{2048, 1024, 2, 10.24f},
                   Case{0, 0, 2, 10.24f}}) {
        SCOPED_TRACE(c.width);
        // Without the reset, each later case would still read the rectangle measured for the first
        // one.
        ScreenRectangle::ResetStatics();
        Screen(c.width, c.height);
        EXPECT_FLOAT_EQ(ScreenRectangle::ratio(), c.ratio);
        EXPECT_FLOAT_EQ(ScreenRectangle::width(), 20.48f);
        EXPECT_FLOAT_EQ(ScreenRectangle::xMin(), -10.24f);
        EXPECT_FLOAT_EQ(ScreenRectangle::xMax(), 10.24f);
        EXPECT_FLOAT_EQ(ScreenRectangle::halfWidth(), 10.24f);
        EXPECT_FLOAT_EQ(ScreenRectangle::height(), c.rectangleHeight);
        EXPECT_FLOAT_EQ(ScreenRectangle::yMax(), c.rectangleHeight / 2);
        EXPECT_FLOAT_EQ(ScreenRectangle::yMin(), -c.rectangleHeight / 2);
        EXPECT_FLOAT_EQ(ScreenRectangle::halfHeight(), c.rectangleHeight / 2);
    }
}

TEST_F(ScreenFitting, TheRectangleIsMeasuredOnceAndKeptWhenTheScreenTurns) {
    Screen(1920, 1080);
    EXPECT_FLOAT_EQ(ScreenRectangle::height(), 11.52f);
    Screen(1080, 1920);
    // A second measurement would give about 36.41 here.
    EXPECT_FLOAT_EQ(ScreenRectangle::height(), 11.52f);
}

TEST_F(ScreenFitting, RandomPointsStayTheOffsetInsideTheEdges) {
    Screen(1920, 1080);
    // The starting bounds lie outside the rectangle on the wrong side, so the first point replaces
    // all four.
    float lowX = 100, highX = -100, lowY = 100, highY = -100;
    for (int i = 0; i < 2000; ++i) {
        float x = ScreenRectangle::GetRandomX(1), y = ScreenRectangle::GetRandomY(0.5f);
        lowX = std::min(lowX, x), highX = std::max(highX, x), lowY = std::min(lowY, y), highY = std::max(highY, y);
    }
    // The limits are the half sizes less the offsets: 10.24 - 1 = 9.24 across and 5.76 - 0.5 =
    // 5.26 up.
    EXPECT_GE(lowX, -9.24f);
    EXPECT_LE(highX, 9.24f);
    EXPECT_GE(lowY, -5.26f);
    EXPECT_LE(highY, 5.26f);
    // With an even spread, x falls below -9 in 0.24 / 18.48 of the draws, about 1.3 %, so among
    // 2000 draws a run without one is practically impossible.
    EXPECT_LT(lowX, -9.0f);  // and they spread over the whole range
    EXPECT_GT(highY, 5.0f);
}

TEST_F(ScreenFitting, AnchorsMoveOnlyTheCoordinatesTheyNameOntoTheEdges) {
    Screen(1920, 1080);
    struct Case {
        const char *horizontal, *vertical;
        engine::Vec3 expected;
    };
    // The edges are 10.24 and 5.76 from the centre. A direction of None keeps that coordinate of
    // the start (1, 2, 3), and z stays 3 throughout.
    for (Case c : {Case{"Right", "None", {10.24f, 2, 3}}, Case{"Left", "Top", {-10.24f, 5.76f, 3}},
                   Case{"None", "Bottom", {1, -5.76f, 3}}, Case{"None", "None", {1, 2, 3}}}) {
        SCOPED_TRACE(std::string(c.horizontal) + " " + c.vertical);
        world.Load(std::string(R"({"name": "Badge", "position": [1, 2, 3], "components": [{"type": "ScreenAnchor", "_horizontal": ")") +
                   c.horizontal + R"(", "_vertical": ")" + c.vertical + R"("}]})");
        EXPECT_EQ(world.Find("Badge")->transform()->position(), engine::Vec3(1, 2, 3)) << "not before the first frame";
        world.Frames(1);
        EXPECT_TRUE(engine::testing::VecNear(world.Find("Badge")->transform()->position(), c.expected, 1e-6f));
    }
}

TEST_F(ScreenFitting, ASpriteIsScaledUniformlyToTheRectangleAndFlattened) {
    Screen(1920, 1080);
    struct Case {
        const char* type;
        float scale;
    };
    // The expected scales follow from a sprite of 10.24 by 5.12 units. Width needs 20.48 / 10.24 =
    // 2 and Height needs 11.52 / 5.12 = 2.25. Minimum takes the smaller, so the sprite stays
    // within the rectangle, and Maximum the larger, so it covers it.
    for (Case c : {Case{"Width", 2}, Case{"Height", 2.25f}, Case{"Minimum", 2}, Case{"Maximum", 2.25f}}) {
        SCOPED_TRACE(c.type);
        world.Load(std::string(R"({"name": "Sky", "components": [{"type": "SpriteRenderer", "spriteSize": [1024, 512]},
                                  {"type": "RendererFitter", "_type": ")") + c.type + R"("}]})");
        world.Frames(1);
        EXPECT_EQ(world.Find("Sky")->transform()->localScale(), engine::Vec3(c.scale, c.scale, 0));
    }
}

TEST_F(ScreenFitting, AFitterWithoutASpriteSaysSoAndLeavesTheScale) {
    // The capture has to exist before the load, or an error logged while the objects are created
    // would be missed.
    engine::LogCapture log;
    // A scale of 3 differs from the usual 1, so a fitter that reset the scale would be noticed.
    world.Load(R"({"name": "Bare", "scale": [3, 3, 3], "components": [{"type": "RendererFitter"}]},
                  {"name": "Lens", "components": [{"type": "CameraSizeFitter"}]})");
    world.Frames(1);
    EXPECT_EQ(world.Find("Bare")->transform()->localScale(), engine::Vec3(3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "RendererFitter on \"Bare\" needs a sprite renderer with a sprite"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "CameraSizeFitter on \"Lens\" needs a camera"));
}

TEST_F(ScreenFitting, AFittedOrthographicCameraShowsTheWholeRectangle) {
    Screen(1920, 1080);
    world.Load(R"({"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographic": true},
                                                                           {"type": "CameraSizeFitter"}]})");
    auto* camera = world.Get<engine::Camera>("Camera");
    // The orthographic size is half the visible height, 11.52 / 2. It is already right after the
    // load, with no frame run.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.76f);
    // Viewport coordinates run from 0 to 1, so the rectangle's top right corner has to land on (1,
    // 1).
    EXPECT_NEAR(camera->WorldToViewportPoint({10.24f, 5.76f, 0}).x, 1, 1e-5f);
    EXPECT_NEAR(camera->WorldToViewportPoint({10.24f, 5.76f, 0}).y, 1, 1e-5f);
}

TEST_F(ScreenFitting, AFittedPerspectiveCameraKeepsTheReferenceScreensWidthOrHeightInViewAndRefitsWhenTheScreenChanges) {
    // 60° vertical at 1080 × 1920: at depth 10 the view's right edge is at x = 10 · tan 30° · 9 / 16,
    // its top at y = 10 · tan 30°. A narrower screen keeps that right edge, a wider one that top.
    const float edgeX = 10 * std::tan(glm::radians(30.0f)) * 1080 / 1920;
    // In numbers, edgeX is about 3.25 and edgeY about 5.77.
    const float edgeY = 10 * std::tan(glm::radians(30.0f));
    Screen(1080, 1920);
    world.Load(R"({"name": "Camera", "components": [{"type": "Camera", "fieldOfView": 60}, {"type": "CameraSizeFitter"}]})");
    auto* camera = world.Get<engine::Camera>("Camera");
    struct Case {
        int width, height;
        bool keepsWidth;
    };
    // The reference aspect is 0.5625. 540 by 960 has the same aspect, 1080 by 2400 is narrower at
    // 0.45, and 1536 by 2048 is wider at 0.75. Going back to the first size at the end shows that
    // each fit starts from the reference view and not from the previous fit.
    for (Case c : {Case{1080, 1920, true}, Case{540, 960, true}, Case{1080, 2400, true}, Case{1536, 2048, false}, Case{1080, 1920, true}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Screen(c.width, c.height);
        world.Frames(1);
        const engine::Vec3 corner = camera->WorldToViewportPoint({edgeX, edgeY, 10});
        if (c.keepsWidth) EXPECT_NEAR(corner.x, 1, 1e-4f);
        // Cross-multiplying compares the aspects in whole numbers without rounding: 960 * 1080 =
        // 540 * 1920. At the reference aspect both edges are kept, so both are checked.
        if (!c.keepsWidth || c.height * 1080 == c.width * 1920) EXPECT_NEAR(corner.y, 1, 1e-4f);
        // The axis that is not kept may only gain room, so the reference corner never leaves the
        // view.
        EXPECT_LE(corner.x, 1 + 1e-4f);
        EXPECT_LE(corner.y, 1 + 1e-4f);
    }
}

TEST_F(ScreenFitting, EachInsetSetterMovesOnlyItsOwnEdgeInwardFromItsAnchor) {
    // A bar stretched over a 200 × 100 panel, 10 units inside every edge, then one edge set.
    struct Case {
        // A plain function pointer lets all four setters go through the same steps.
        void (*set)(engine::RectTransform*, float);
        float inset;
        engine::Rect expected;
    };
    // Before the setter runs, the bar is {10, 10, 180, 80} as x, y, width and height. A left inset
    // of 25 moves x to 25 and leaves 190 - 25 = 165 of width. A top inset of 25 leaves y alone and
    // cuts the height to 75 - 10 = 65.
    for (Case c : {Case{&Sources::RectTransformExtensions::SetLeft, 25, {25, 10, 165, 80}},
                   Case{&Sources::RectTransformExtensions::SetRight, 20, {10, 10, 170, 80}},
                   Case{&Sources::RectTransformExtensions::SetTop, 25, {10, 10, 180, 65}},
                   Case{&Sources::RectTransformExtensions::SetBottom, 25, {10, 25, 180, 65}}}) {
        auto* panel = world.CreateObject("Panel")->AddComponent<engine::RectTransform>();
        panel->sizeDelta = {200, 100};
        panel->pivot = {0, 0};
        auto* bar = world.CreateObject("Bar", panel)->AddComponent<engine::RectTransform>();
        bar->anchorMin = {0, 0};
        bar->anchorMax = {1, 1};
        bar->SetOffsetMin({10, 10});
        // The upper offset is measured outward from the anchor, so 10 units inside is -10, while
        // the setters take a positive inset for each edge.
        bar->SetOffsetMax({-10, -10});
        c.set(bar, c.inset);
        // No frame runs here, so the layout is brought up to date by hand before the rectangle is
        // read.
        bar->SyncLayout();
        EXPECT_EQ(bar->CanvasRect(), c.expected) << c.inset;
    }
}

} // namespace
