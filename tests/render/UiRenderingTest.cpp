// Drawing the UI: canvas order, canvas-group fading (a hidden group draws nothing), filled images
// and sprites, checked on real pixels.
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DynamicJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

// Builds small canvases in a world, renders a frame and checks single pixels or the draw-call
// count. The camera clears to black and the tests add no 3D objects, so a pixel the UI leaves
// alone reads as black. AddCanvas makes the root and AddImage hangs coloured rectangles under it;
// a test then changes a group, fill, sprite or input and calls Frame() to see the effect. Sample
// points are given as fractions of the frame, or near a corner, so that they fall well inside one
// area.
class UiRendering : public RenderTest {
protected:
    UiRendering() { AddCamera(Vec3(0, 0, -5), Vec3(0), Color(0, 0, 0, 1)); }
    /// A root canvas (reference 1080 × 1920) drawn at sortingOrder.
    GameObject* AddCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject* go = world.CreateObject(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    /// An image under parent covering the part of it between the anchors.
    Image* AddImage(GameObject* parent, Color color, Vec2 anchorMin = Vec2(0), Vec2 anchorMax = Vec2(1)) {
        GameObject* go = world.CreateObject("Image", parent->transform());
        auto* rect = go->AddComponent<RectTransform>();
        rect->anchorMin = anchorMin;
        rect->anchorMax = anchorMax;
        // With no extra size the rectangle is exactly the span between its anchors, so the
        // defaults of 0 and 1 cover the whole parent.
        rect->sizeDelta = Vec2(0);
        auto* image = go->AddComponent<Image>();
        image->color = color;
        return image;
    }
};

struct FadeCase {
    float alpha;
    Rgba expected;  // magenta over black
};

class CanvasGroupFading : public UiRendering, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CanvasGroupFading, ScalesWhatTheGroupDraws) {
    GameObject* canvas = AddCanvas("Canvas");
    // The group sits on the canvas object and the image on its child, so this also checks that
    // alpha reaches down the hierarchy. At 0.5, 255 × 0.5 = 127.5, which the tolerance of 3
    // accepts as 128.
    canvas->AddComponent<CanvasGroup>()->SetAlpha(GetParam().alpha);
    AddImage(canvas, Color(1, 0, 1, 1));
    Pixels frame = Frame();
    EXPECT_TRUE(Near(frame.At(width / 2, height / 2), GetParam().expected, 3));
}

INSTANTIATE_TEST_SUITE_P(Alphas, CanvasGroupFading,
                         ::testing::Values(FadeCase{1, {255, 0, 255, 255}}, FadeCase{0.5f, {128, 0, 128, 255}}, FadeCase{0, {0, 0, 0, 255}}),
                         [](const auto& info) { return "Alpha" + std::to_string(static_cast<int>(info.param.alpha * 100)); });

TEST_F(UiRendering, AHiddenCanvasGroupDrawsNothing) {
    GameObject* canvas = AddCanvas("Canvas");
    AddImage(canvas, Color(1, 1, 1, 1));
    Frame();
    // Taken before the group is added, as a baseline that includes whatever else the frame draws;
    // the hidden image must then lower it by exactly one.
    const int withImage = renderer->stats().drawCalls;
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0);
    Pixels frame = Frame();
    EXPECT_EQ(renderer->stats().drawCalls, withImage - 1);
    for (int y = 0; y < height; y += 37)
        for (int x = 0; x < width; x += 23) ASSERT_TRUE(Near(frame.At(x, y), {0, 0, 0}, 0)) << "at " << x << ", " << y;
}

TEST_F(UiRendering, LaterCanvasesDrawOverEarlierOnes) {
    // The upper canvas is created first on purpose: if creation order decided, the red one would
    // cover the centre. Blue spans only the middle half, so the corner still shows red.
    AddImage(AddCanvas("Top", 5), Color(0, 0, 1, 1), Vec2(0.25f), Vec2(0.75f));
    AddImage(AddCanvas("Bottom", 1), Color(1, 0, 0, 1));
    Pixels frame = Frame();
    EXPECT_TRUE(Near(frame.At(width / 2, height / 2), {0, 0, 255}, 1));
    EXPECT_TRUE(Near(frame.At(5, 5), {255, 0, 0}, 1));
}

TEST_F(UiRendering, AFilledImageShowsOnlyItsFillAmount) {
    Image* bar = AddImage(AddCanvas("Canvas"), Color(0, 1, 0, 1));
    bar->imageType = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->SetFillAmount(0.3f);
    Pixels frame = Frame();
    // A fill of 0.3 ends at 30% of the width from the left, so 25% lies inside it and 35% outside.
    EXPECT_TRUE(Near(frame.At(width * 25 / 100, height / 2), {0, 255, 0}, 1));
    EXPECT_TRUE(Near(frame.At(width * 35 / 100, height / 2), {0, 0, 0}, 1));
}

TEST_F(UiRendering, ASpriteIsDrawnTintedByTheImageColour) {
    TempFolder content;
    // A 4 × 2 sprite: white on its left half, blue on its right half.
    Pixels sprite{4, 2, {}};
    // i % 4 is the column, so columns 0 and 1 are white in both rows: i = 5 is column 1, hence
    // white.
    for (int i = 0; i < 8; ++i) {
        bool left = i % 4 < 2;
        sprite.rgba.insert(sprite.rgba.end(), {static_cast<unsigned char>(left ? 255 : 0), static_cast<unsigned char>(left ? 255 : 0), 255, 255});
    }
    std::filesystem::create_directories(content.Path("sprites"));
    std::string error;
    ASSERT_TRUE(WritePng(sprite, content.Path("sprites/Half.png"), &error)) << error;
    world.app().contentPath = content.Path();

    Image* image = AddImage(AddCanvas("Canvas"), Color(1, 1, 0, 1));
    image->sprite = "Half";
    Pixels frame = Frame();
    // The tint multiplies channel by channel: white × (1, 1, 0) is yellow and blue × (1, 1, 0) is
    // black. Sampling at 20% and 80% stays clear of the seam in the middle, where filtering could
    // blend the two halves.
    EXPECT_TRUE(Near(frame.At(width * 20 / 100, height / 2), {255, 255, 0}, 2));
    EXPECT_TRUE(Near(frame.At(width * 80 / 100, height / 2), {0, 0, 0}, 2));
}

TEST_F(UiRendering, TheJoystickIsDrawnOnlyWhileHeldWhereThePointerWentDown) {
    GameObject* canvas = AddCanvas("Canvas");
    GameObject* area = world.CreateObject("Joystick", canvas->transform());
    auto* rect = area->AddComponent<RectTransform>();
    rect->anchorMin = Vec2(0);
    rect->anchorMax = Vec2(1);
    rect->sizeDelta = Vec2(0);
    auto* stick = area->AddComponent<DynamicJoystick>();
    Image* base = AddImage(area, Color(1, 1, 1, 1), Vec2(0.5f), Vec2(0.5f));
    // Both anchors are at the centre, so the span between them is zero and the size comes from
    // sizeDelta alone, which AddImage had set to 0.
    base->rectTransform()->sizeDelta = Vec2(200, 200);
    stick->background = base->rectTransform();
    auto white = [&](const Pixels& frame, int x, int y) { return Near(frame.At(x, y), {255, 255, 255}, 1); };

    Pixels frame = Frame();
    EXPECT_FALSE(white(frame, width / 2, height / 2));
    InputEvent down{InputEvent::Type::PointerDown};
    down.position = Vec2(static_cast<float>(width) / 4, static_cast<float>(height) / 4);
    // Queued input takes effect during the next Frame(), so each check follows a new frame.
    world.QueueInput(down);
    frame = Frame();
    EXPECT_TRUE(white(frame, width / 4, height / 4));
    // The base moved instead of being drawn twice: on the 1080-wide canvas it is centred at 270
    // and reaches 100 to either side, well short of the middle at 540.
    EXPECT_FALSE(white(frame, width / 2, height / 2));
    world.QueueInput(InputEvent{InputEvent::Type::PointerUp});
    frame = Frame();
    EXPECT_FALSE(white(frame, width / 4, height / 4));
}

} // namespace
} // namespace engine::testing
