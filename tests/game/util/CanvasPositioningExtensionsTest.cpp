// Canvas positions of view, screen and world points, relative to the canvas centre in canvas units.
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/util/CanvasPositioningExtensions.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace {

using ::Game::Utils::CanvasPositioningExtensions;
using engine::Vec3;
using engine::testing::VecNear;

// Checks the conversion of viewport, screen and world points into canvas units measured from the
// canvas centre. The constructor builds a canvas and a main camera in a test world, and the tests
// vary the point, the screen size or the camera. Screen size and canvas scaling belong to the
// shared world and canvas, so a change made inside a test affects the conversions that follow it.
class CanvasPositioning : public ::testing::Test {
protected:
    CanvasPositioning() {
        canvas = world.CreateObject("Canvas")->AddComponent<engine::Canvas>();  // 1080 × 1920 on a 1080 × 1920 screen
        engine::GameObject* eye = world.CreateObject("Main Camera");
        // The tag marks this camera as the main one, which the world conversions use when no
        // camera is passed.
        eye->tag = "MainCamera";
        camera = eye->AddComponent<engine::Camera>();
    }
    engine::testing::TestWorld world;
    engine::Canvas* canvas = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(CanvasPositioning, ViewAndScreenPointsMapAroundTheCanvasCentre) {
    struct Case {
        Vec3 viewport;
        Vec3 expected;
    };
    const Case cases[] = {{Vec3(0.5f, 0.5f, 0), Vec3(0)},
                          {Vec3(1, 1, 0), Vec3(540, 960, 0)},
                          {Vec3(0, 0, 7), Vec3(-540, -960, 0)},
                          {Vec3(0.25f, 0.75f, 0), Vec3(-270, 480, 0)}};
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(CanvasPositioningExtensions::ViewportToCanvasPosition(*canvas, c.viewport), c.expected));
        // Scaling by the screen size turns the viewport point into pixels: (0.25, 0.75) becomes
        // (270, 1440), and both routes give (-270, 480). The depth has to be dropped, as the case
        // with z = 7 shows.
        EXPECT_TRUE(VecNear(CanvasPositioningExtensions::ScreenToCanvasPosition(*canvas, c.viewport * Vec3(1080, 1920, 3)),
                            c.expected));
    }
}

TEST_F(CanvasPositioning, ACanvasOfAnotherSizeScalesTheOffsets) {
    world.app().screenWidth = 540;
    world.app().screenHeight = 960;
    canvas->matchWidthOrHeight = 1;  // the reference height across the screen: 1080 × 1920 canvas units
    EXPECT_TRUE(VecNear(CanvasPositioningExtensions::ScreenToCanvasPosition(*canvas, Vec3(540, 0, 0)), Vec3(540, -960, 0)));
    world.app().screenWidth = 1080;  // twice as wide: 2160 × 1920 canvas units
    // The height stays at 1920 units for 960 pixels, two units a pixel, so the right edge lies
    // 1080 units from the centre.
    EXPECT_TRUE(VecNear(CanvasPositioningExtensions::ViewportToCanvasPosition(*canvas, Vec3(1, 0.5f, 0)), Vec3(1080, 0, 0)));
}

TEST_F(CanvasPositioning, WorldPointsAreSeenByTheGivenCameraOrTheMainOne) {
    engine::GameObject* side = world.CreateObject("Side Camera");
    side->transform()->SetPosition(Vec3(100, 0, 0));
    engine::Camera* other = side->AddComponent<engine::Camera>();

    const Vec3 ahead(0, 0, 10);
    EXPECT_TRUE(VecNear(CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, ahead), Vec3(0)));
    const Vec3 seen = other->WorldToViewportPoint(ahead);
    EXPECT_TRUE(VecNear(CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, ahead, other),
                        Vec3((seen.x - 0.5f) * 1080, (seen.y - 0.5f) * 1920, 0)));
    // The point is 100 units to the side camera's left and only 10 ahead, so it falls beyond the
    // canvas's left edge at -540: positions are not clamped to the canvas.
    EXPECT_LT(CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, ahead, other).x, -540);  // far to its left
    EXPECT_GT(CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, Vec3(0, 2, 10)).y, 0);  // above the centre
}

} // namespace
