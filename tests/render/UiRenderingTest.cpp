// Drawing the UI: canvas order, canvas-group fading (a hidden group draws nothing), filled images
// and sprites, outlined text, checked on real pixels.
#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DynamicJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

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
    const int withImage = renderer->stats().drawCalls;
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0);
    Pixels frame = Frame();
    EXPECT_EQ(renderer->stats().drawCalls, withImage - 1);
    for (int y = 0; y < height; y += 37)
        for (int x = 0; x < width; x += 23) ASSERT_TRUE(Near(frame.At(x, y), {0, 0, 0}, 0)) << "at " << x << ", " << y;
}

TEST_F(UiRendering, LaterCanvasesDrawOverEarlierOnes) {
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
    EXPECT_TRUE(Near(frame.At(width * 25 / 100, height / 2), {0, 255, 0}, 1));
    EXPECT_TRUE(Near(frame.At(width * 35 / 100, height / 2), {0, 0, 0}, 1));
}

TEST_F(UiRendering, ASpriteIsDrawnTintedByTheImageColour) {
    TempFolder content;
    // A 4 × 2 sprite: white on its left half, blue on its right half.
    Pixels sprite{4, 2, {}};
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
    EXPECT_TRUE(Near(frame.At(width * 20 / 100, height / 2), {255, 255, 0}, 2));
    EXPECT_TRUE(Near(frame.At(width * 80 / 100, height / 2), {0, 0, 0}, 2));
}

/// The smallest box holding every pixel of frame whose colour is dominated by channel; empty
/// (right < left) when there is none.
struct Box {
    int left = 1 << 20, bottom = 1 << 20, right = -1, top = -1;
};
Box DominantBox(const Pixels& frame, int channel) {
    Box box;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (Dominant(frame.At(x, y), channel)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.bottom = std::min(box.bottom, y);
                box.top = std::max(box.top, y);
            }
    return box;
}

class OutlinedText : public UiRendering, public ::testing::WithParamInterface<TextAnchor> {};

TEST_P(OutlinedText, SitsWhereItsAlignmentPutsItAndAnOutlineRingsItWithoutMovingIt) {
    GameObject* label = world.CreateObject("Label", AddCanvas("Canvas")->transform());
    auto* rect = label->AddComponent<RectTransform>();
    rect->anchorMin = Vec2(0.1f);
    rect->anchorMax = Vec2(0.9f);
    rect->sizeDelta = Vec2(0);
    auto* text = label->AddComponent<Text>();
    text->text = "I";
    text->fontSize = 400;  // 100 pixels at a quarter of the reference resolution
    text->alignment = GetParam();
    text->color = Color(0, 0, 1, 1);
    const Box plain = DominantBox(Frame(), 2);
    ASSERT_LE(plain.left, plain.right);
    // The rectangle runs from 27 to 243 across and 48 to 432 up; the glyph's side bearings and the
    // line's ascent and descent leave some room.
    const int column = static_cast<int>(GetParam()) % 3, row = static_cast<int>(GetParam()) / 3;
    if (column == 0) EXPECT_NEAR(plain.left, 27 + 10, 8);
    if (column == 1) EXPECT_NEAR((plain.left + plain.right) / 2, 135, 2);
    if (column == 2) EXPECT_NEAR(plain.right, 243 - 10, 8);
    if (row == 0) EXPECT_NEAR(plain.top, 432 - 20, 15);
    if (row == 1) EXPECT_NEAR((plain.bottom + plain.top) / 2, 240, 15);
    if (row == 2) EXPECT_NEAR(plain.bottom, 48 + 25, 15);

    text->outlineWidth = 24;  // 6 pixels
    text->outlineColor = Color(1, 0, 0, 1);
    const Pixels frame = Frame();
    const Box face = DominantBox(frame, 2), outline = DominantBox(frame, 0);
    EXPECT_NEAR(face.left, plain.left, 1);
    EXPECT_NEAR(face.right, plain.right, 1);
    EXPECT_NEAR(face.bottom, plain.bottom, 1);
    EXPECT_NEAR(face.top, plain.top, 1);
    for (int reach : {face.left - outline.left, outline.right - face.right, face.bottom - outline.bottom, outline.top - face.top}) {
        EXPECT_GE(reach, 4);
        EXPECT_LE(reach, 8);
    }
    const int middleX = (face.left + face.right) / 2, middleY = (face.bottom + face.top) / 2;
    EXPECT_TRUE(Near(frame.At(middleX, middleY), {0, 0, 255}, 8));
    EXPECT_TRUE(Near(frame.At(face.left - 3, middleY), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(frame.At(face.right + 3, middleY), {255, 0, 0}, 8));
    EXPECT_TRUE(Near(frame.At(middleX, face.top + 3), {255, 0, 0}, 8));
}

INSTANTIATE_TEST_SUITE_P(Alignments, OutlinedText, ::testing::Values(TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight),
                         [](const auto& info) { return std::string(kTextAnchorNames[static_cast<int>(info.param)]); });

TEST_F(UiRendering, TheJoystickIsDrawnOnlyWhileHeldWhereThePointerWentDown) {
    GameObject* canvas = AddCanvas("Canvas");
    GameObject* area = world.CreateObject("Joystick", canvas->transform());
    auto* rect = area->AddComponent<RectTransform>();
    rect->anchorMin = Vec2(0);
    rect->anchorMax = Vec2(1);
    rect->sizeDelta = Vec2(0);
    auto* stick = area->AddComponent<DynamicJoystick>();
    Image* base = AddImage(area, Color(1, 1, 1, 1), Vec2(0.5f), Vec2(0.5f));
    base->rectTransform()->sizeDelta = Vec2(200, 200);
    stick->background = base->rectTransform();
    auto white = [&](const Pixels& frame, int x, int y) { return Near(frame.At(x, y), {255, 255, 255}, 1); };

    Pixels frame = Frame();
    EXPECT_FALSE(white(frame, width / 2, height / 2));
    InputEvent down{InputEvent::Type::PointerDown};
    down.position = Vec2(static_cast<float>(width) / 4, static_cast<float>(height) / 4);
    world.QueueInput(down);
    frame = Frame();
    EXPECT_TRUE(white(frame, width / 4, height / 4));
    EXPECT_FALSE(white(frame, width / 2, height / 2));
    world.QueueInput(InputEvent{InputEvent::Type::PointerUp});
    frame = Frame();
    EXPECT_FALSE(white(frame, width / 4, height / 4));
}

} // namespace
} // namespace engine::testing
