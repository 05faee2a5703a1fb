// Canvas: the scale factor at several screen sizes and match settings, the root rectangle, nested
// canvases, and what a canvas gives its object.
#include <cmath>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/Text.h"
#include "support/PrintedName.h"

namespace engine::testing {
namespace {

// Checks how a canvas derives its scale from the screen and what that scale does to rectangles,
// transforms and text. ScaleCase rows drive one parameterized test, which compares the scale
// factor and the root rectangle in canvas units and in pixels. The remaining tests build small
// scenes to check a screen change, a canvas inside another, the rectangle a canvas gives its
// object, and a label's pixel size. Where a test reads transforms or font sizes, it runs a frame
// first so that the layout has reached them.
struct ScaleCase {
    int width, height;
    float match;
    float scale;  // worked by hand: 2^lerp(log2(width / 1080), log2(height / 1920), match)
};
// GoogleTest finds this overload through argument-dependent lookup, so it has to stay in the
// namespace of ScaleCase.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " match " << c.match; }

// Match 0 follows the width ratio and match 1 the height ratio. The 1920 × 1080 row at 0.5 tells a
// logarithmic blend from a plain average: the ratios 1.778 and 0.5625 blend to 1, while their
// average would be 1.17.
const ScaleCase kScaleCases[] = {
    {1080, 1920, 0, 1},         {1080, 1920, 1, 1},         {1080, 1920, 0.5f, 1},
    {540, 960, 0, 0.5f},        {540, 960, 1, 0.5f},        {540, 960, 0.5f, 0.5f},
    {1920, 1080, 0, 1920.0f / 1080}, {1920, 1080, 1, 1080.0f / 1920}, {1920, 1080, 0.5f, 1},  // sqrt(16/9 × 9/16)
    {1080, 1080, 0.5f, 0.75f},  // sqrt(1 × 0.5625)
};

class CanvasScale : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScale, TheCanvasScalesWithTheScreenMatchingWidthOrHeight) {
    const ScaleCase& c = GetParam();
    SetScreen(c.width, c.height);
    Canvas* canvas = AddCanvas("Canvas", 0, c.match);
    EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5);
    // The root rectangle covers the screen in canvas units.
    Rect r = canvas->rectTransform()->CanvasRect();
    // Dividing pixels by the scale gives canvas units: 1920 × 1080 at match 0 has scale 1.778, so
    // the root is 1080 × 607.5. The tolerance is wider than for the scale because the values run
    // into the thousands.
    EXPECT_NEAR(r.width, c.width / c.scale, 1e-2);
    EXPECT_NEAR(r.height, c.height / c.scale, 1e-2);
    Rect screen = canvas->rectTransform()->ScreenRect();
    EXPECT_NEAR(screen.x, 0, 1e-2);
    EXPECT_NEAR(screen.y, 0, 1e-2);
    EXPECT_NEAR(screen.width, c.width, 1e-2);
    EXPECT_NEAR(screen.height, c.height, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CanvasScale, ::testing::ValuesIn(kScaleCases), PrintedName());

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ACanvasFollowsAScreenSizeChange) {
    Canvas* canvas = AddCanvas();
    // Anchor and pivot are both the top-right corner with no offset, so this element's origin
    // marks that corner of the canvas.
    RectTransform* corner = AddElement("Corner", canvas->transform(), Pinned({1, 1}, {1, 1}, {0, 0}, {100, 100}));
    world.Frames(1);
    EXPECT_NEAR(canvas->transform()->position().x, 540, 1e-4);

    SetScreen(2160, 3840);
    world.Frames(1);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
    // The root's transform sits at the screen's centre, scaled: world positions are pixels.
    EXPECT_EQ(canvas->transform()->position(), Vec3(1080, 1920, 0));
    EXPECT_EQ(canvas->transform()->localScale(), Vec3(2));
    Vec3 cornerPixel = corner->TransformPoint(Vec3(0));  // the pivot: the top-right corner
    EXPECT_NEAR(cornerPixel.x, 2160, 1e-3);
    EXPECT_NEAR(cornerPixel.y, 3840, 1e-3);
}

TEST_F(CanvasTest, ANestedCanvasIsLaidOutInItsParentAndUsesTheRootScale) {
    SetScreen(540, 960);
    Canvas* root = AddCanvas();
    RectTransform* panel = AddElement("Panel", root->transform(), Pinned({0, 0}, {0, 0}, {100, 200}, {300, 400}));
    auto* nested = panel->gameObject()->AddComponent<Canvas>();

    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), root);
    EXPECT_FLOAT_EQ(nested->ScaleFactor(), 0.5f);
    // The panel keeps its 300 × 400 canvas units although at scale 0.5 it covers 150 × 200 pixels.
    Rect r = panel->CanvasRect();
    EXPECT_NEAR(r.x, 100, 1e-4);
    EXPECT_NEAR(r.y, 200, 1e-4);
    EXPECT_NEAR(r.width, 300, 1e-4);
    EXPECT_NEAR(r.height, 400, 1e-4);
}

TEST_F(CanvasTest, ACanvasOnAnObjectWithAPlainTransformGivesItARectangle) {
    GameObject* go = world.CreateObject("Canvas");
    go->transform()->SetLocalPosition(Vec3(1, 2, 3));
    go->AddComponent<Canvas>();
    // The transform is fetched from the object again because adding the canvas puts a
    // RectTransform in place of the plain one. A pointer taken earlier would refer to the replaced
    // transform.
    ASSERT_NE(dynamic_cast<RectTransform*>(go->transform()), nullptr);
    EXPECT_EQ(go->transform()->localPosition().z, 3);
}

TEST_F(CanvasTest, ALabelsPixelSizeFollowsTheCanvasScaleAndTheScalesOfItsElementAndItsParents) {
    SetScreen(540, 960);  // canvas scale 0.5
    Canvas* canvas = AddCanvas();
    RectTransform* panel = AddElement("Panel", canvas->transform(), SquareAt({0.5f, 0.5f}, 400));
    auto* label = AddElementWith<Text>("Label", panel, SquareAt({0.5f, 0.5f}, 200));
    label->fontSize = 40;
    world.Frames(1);
    EXPECT_FLOAT_EQ(label->PixelFontSize(), 20);
    panel->SetLocalScale(Vec3(1.5f, 1.5f, 1));
    label->transform()->SetLocalScale(Vec3(2, 2, 1));
    world.Frames(1);
    EXPECT_FLOAT_EQ(label->PixelFontSize(), 60);  // 40 × 0.5 × 1.5 × 2
}

} // namespace
} // namespace engine::testing
