// RectTransform: rectangles from anchors, pivots and offsets at several screen sizes, the offset
// helpers, the agreement between layout and transform, a layout that follows every change it
// depends on, and UI rectangles from data files.
#include <functional>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/data/SceneLoader.h"
#include "engine/ui/DynamicJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/PrintedName.h"

namespace engine::testing {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

Rect Scaled(const Rect& r, float s) { return Rect{r.x * s, r.y * s, r.width * s, r.height * s}; }

struct LayoutCase {
    const char* name;
    bool nested;      // the element sits in `parent`, itself on the canvas
    Layout parent;
    Layout element;
    Rect portrait;    // canvas rectangle on a 1080 × 1920 canvas
    Rect landscape;   // canvas rectangle on a 1080 × 607.5 canvas (a 1920 × 1080 screen matching width)
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Worked by hand: size = parent size × (anchorMax − anchorMin) + sizeDelta; the pivot sits at
// parent min + parent size × lerp(anchorMin, anchorMax, pivot) + anchoredPosition.
const LayoutCase kLayoutCases[] = {
    {"stretched over the canvas", false, {}, Stretched(), {0, 0, 1080, 1920}, {0, 0, 1080, 607.5f}},
    {"stretched with inset edges", false, {},
     Layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}},  // offsetMin (10, 20), offsetMax (-30, -40)
     {10, 20, 1040, 1860}, {10, 20, 1040, 547.5f}},
    {"centred and moved", false, {}, Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -30}, {200, 100}},
     {490, 880, 200, 100}, {490, 223.75f, 200, 100}},
    {"top-right corner with its pivot there", false, {}, Layout{{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}},
     {960, 1850, 100, 50}, {960, 537.5f, 100, 50}},
    {"bottom-left corner with its pivot there", false, {}, Layout{{0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}},
     {20, 30, 100, 50}, {20, 30, 100, 50}},
    {"centre anchor, top-left pivot", false, {}, Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {300, 100}},
     {540, 860, 300, 100}, {540, 203.75f, 300, 100}},
    {"bottom half of a centred panel", true, Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}},
     Layout{{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 0}}, {350, 760, 380, 200}, {350, 103.75f, 380, 200}},
    {"centred in a top-right panel", true, Layout{{1, 1}, {1, 1}, {1, 1}, {0, 0}, {200, 300}},
     Layout{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {50, 50}}, {965, 1745, 50, 50}, {965, 432.5f, 50, 50}},
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, AnchorsAndPivotsPlaceTheRectangleOnTheCanvasAndOnTheScreen) {
    const LayoutCase& c = GetParam();
    Canvas* canvas = AddCanvas();
    Transform* holder = c.nested ? AddElement("Parent", canvas->transform(), c.parent) : canvas->transform();
    RectTransform* rt = AddElement("Element", holder, c.element);

    SetScreen(1080, 1920);
    ExpectRect(rt->CanvasRect(), c.portrait);
    ExpectRect(rt->ScreenRect(), c.portrait);
    SetScreen(540, 960);  // the same canvas at half the pixels
    ExpectRect(rt->CanvasRect(), c.portrait);
    ExpectRect(rt->ScreenRect(), Scaled(c.portrait, 0.5f));
    SetScreen(1920, 1080);
    ExpectRect(rt->CanvasRect(), c.landscape);
    ExpectRect(rt->ScreenRect(), Scaled(c.landscape, 1920.0f / 1080.0f), 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Cases, RectLayout, ::testing::ValuesIn(kLayoutCases), PrintedName());

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, OffsetsFollowFromAnchoredPositionAndSizeAndSetOneCornerOnly) {
    Canvas* canvas = AddCanvas();
    RectTransform* rt = AddElement("E", canvas->transform(), Pinned({0.5f, 0.5f}, {0.25f, 0.75f}, {10, 20}, {100, 40}));
    EXPECT_EQ(rt->offsetMin(), Vec2(-15, -10));
    EXPECT_EQ(rt->offsetMax(), Vec2(85, 30));
    Rect before = rt->CanvasRect();

    rt->SetOffsetMin(Vec2(-35, -10));  // the left edge 20 units further left
    EXPECT_EQ(rt->offsetMin(), Vec2(-35, -10));
    EXPECT_EQ(rt->offsetMax(), Vec2(85, 30));
    EXPECT_EQ(rt->sizeDelta, Vec2(120, 40));
    ExpectRect(rt->CanvasRect(), Rect{before.x - 20, before.y, before.width + 20, before.height});

    rt->SetOffsetMax(Vec2(85, 60));  // the top edge 30 units higher
    EXPECT_EQ(rt->offsetMin(), Vec2(-35, -10));
    EXPECT_EQ(rt->offsetMax(), Vec2(85, 60));
    ExpectRect(rt->CanvasRect(), Rect{before.x - 20, before.y, before.width + 20, before.height + 30});

    // Offsets copied onto another rectangle with the same anchors and pivot rebuild its fields.
    RectTransform* copy = AddElement("Copy", canvas->transform(), Pinned({0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {0, 0}));
    copy->SetOffsetMin(rt->offsetMin());
    copy->SetOffsetMax(rt->offsetMax());
    EXPECT_EQ(copy->anchoredPosition, rt->anchoredPosition);
    EXPECT_EQ(copy->sizeDelta, rt->sizeDelta);
}

TEST_F(RectTransformTest, AnInsetFromAParentEdgeAnchorsTheRectangleToThatEdge) {
    Canvas* canvas = AddCanvas();
    RectTransform* rt = AddElement("E", canvas->transform(), SquareAt({0.5f, 0.5f}, 100));
    rt->SetInsetAndSizeFromParentEdge(RectEdge::Right, 20, 150);
    rt->SetInsetAndSizeFromParentEdge(RectEdge::Top, 30, 60);
    ExpectRect(rt->CanvasRect(), Rect{1080 - 20 - 150, 1920 - 30 - 60, 150, 60});
    rt->SetInsetAndSizeFromParentEdge(RectEdge::Left, 5, 10);
    rt->SetInsetAndSizeFromParentEdge(RectEdge::Bottom, 7, 11);
    ExpectRect(rt->CanvasRect(), Rect{5, 7, 10, 11});
}

TEST_F(RectTransformTest, TheTransformFollowsTheLayoutSoWorldPositionsAreScreenPixels) {
    SetScreen(540, 960);
    Canvas* canvas = AddCanvas();
    RectTransform* rt = AddElement("E", canvas->transform(), Pinned({0.5f, 0.5f}, {0.5f, 0.5f}, {100, -40}, {50, 50}));
    rt->SetLocalPosition(Vec3(0, 0, 5));
    world.Frames(1);

    EXPECT_EQ(rt->localPosition(), Vec3(100, -40, 5));  // canvas units from the canvas's centre; z kept
    Vec3 world_ = rt->position();
    EXPECT_NEAR(world_.x, 270 + 50, 1e-3);  // pixels: the centre plus half of the offset (scale 0.5)
    EXPECT_NEAR(world_.y, 480 - 20, 1e-3);

    // A field change reaches the transform at the next frame.
    rt->anchoredPosition = Vec2(0, 0);
    world.Frames(1);
    EXPECT_EQ(rt->localPosition(), Vec3(0, 0, 5));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangleAndItsAnchoredPosition) {
    Canvas* canvas = AddCanvas();
    // Centred on the canvas's bottom-left corner.
    RectTransform* rt = AddElement("E", canvas->transform(), SquareAt({0, 0}, 100));
    world.Frames(1);

    rt->SetPosition(rt->position() + Vec3(200, 300, 0));  // a move in world space, as a tween makes
    ExpectRect(rt->CanvasRect(), Rect{150, 250, 100, 100});
    world.Frames(1);
    EXPECT_NEAR(rt->anchoredPosition.x, 200, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition.y, 300, 1e-3);
    ExpectRect(rt->CanvasRect(), Rect{150, 250, 100, 100});
}

TEST_F(RectTransformTest, ATurnedOrScaledRectangleCoversItsTurnedCorners) {
    Canvas* canvas = AddCanvas();
    RectTransform* rt = AddElement("E", canvas->transform(), Pinned({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}));
    rt->SetLocalEulerAngles(Vec3(0, 0, 90));
    ExpectRect(rt->ScreenRect(), Rect{540 - 50, 960 - 100, 100, 200});
    EXPECT_TRUE(rt->ContainsScreenPoint(Vec2(540, 960 + 90)));
    EXPECT_FALSE(rt->ContainsScreenPoint(Vec2(540 + 90, 960)));

    rt->SetLocalEulerAngles(Vec3(0));
    rt->SetLocalScale(Vec3(2, 0.5f, 1));
    ExpectRect(rt->ScreenRect(), Rect{540 - 200, 960 - 25, 400, 50});
    Vec2 local = rt->ScreenToLocalPoint(Vec2(540 + 100, 960 + 10));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 20, 1e-3);
}

// A dot at the top-right corner of a panel, and what changing something it depends on does to it.
struct Scene {
    Canvas* canvas;
    RectTransform* panel;  // 400 × 300 at (100, 200) from the canvas's bottom-left
    RectTransform* other;  // 200 × 200 at the canvas's bottom-left
    RectTransform* dot;    // 50 × 50 in the panel's top-right corner, pivot there
};
struct RelayoutCase {
    const char* name;
    std::function<void(Scene&, ApplicationState&)> change;
    Rect screen;  // the dot's screen rectangle after the change, worked by hand
};
void PrintTo(const RelayoutCase& c, std::ostream* os) { *os << c.name; }

class Relayout : public UiTest, public ::testing::WithParamInterface<RelayoutCase> {};

const RelayoutCase kRelayoutCases[] = {
    {"the parent's size", [](Scene& s, ApplicationState&) { s.panel->sizeDelta = Vec2(600, 500); }, {650, 650, 50, 50}},
    {"the parent's anchors, as a safe-area fit sets them",
     [](Scene& s, ApplicationState&) { s.panel->anchorMax = Vec2(0.5f, 0); },  // 540 + 400 wide
     {990, 450, 50, 50}},
    {"the screen size", [](Scene&, ApplicationState& app) { app.screenWidth = 2160, app.screenHeight = 3840; },
     {900, 900, 100, 100}},
    {"the canvas's reference resolution", [](Scene& s, ApplicationState&) { s.canvas->referenceResolution = Vec2(540, 960); },
     {900, 900, 100, 100}},
    {"the parent itself", [](Scene& s, ApplicationState&) { s.dot->SetParent(s.other, false); }, {150, 150, 50, 50}},
};

TEST_P(Relayout, AChangeReachesTheDrawnRectangleTheTransformAndTheHitTestAtTheNextFrame) {
    Scene s;
    s.canvas = AddCanvas();
    s.panel = AddElement("Panel", s.canvas->transform(), Pinned({0, 0}, {0, 0}, {100, 200}, {400, 300}));
    s.other = AddElement("Other", s.canvas->transform(), Pinned({0, 0}, {0, 0}, {0, 0}, {200, 200}));
    s.dot = AddElement("Dot", s.panel, Pinned({1, 1}, {1, 1}, {0, 0}, {50, 50}));
    s.dot->gameObject()->AddComponent<Image>();
    world.Frames(2);
    ExpectRect(s.dot->ScreenRect(), Rect{450, 450, 50, 50});
    ASSERT_EQ(world.ui().RaycastAt(Vec2(475, 475)), s.dot->gameObject());

    GetParam().change(s, world.app());
    world.Frames(1);
    const Rect& r = GetParam().screen;
    ExpectRect(s.dot->ScreenRect(), r);
    EXPECT_NEAR(s.dot->position().x, r.x + r.width, 1e-3);  // its pivot, in pixels
    EXPECT_NEAR(s.dot->position().y, r.y + r.height, 1e-3);
    EXPECT_EQ(world.ui().RaycastAt(Vec2(r.x + r.width / 2, r.y + r.height / 2)), s.dot->gameObject());
    EXPECT_NE(world.ui().RaycastAt(Vec2(475, 475)), s.dot->gameObject());
    // What it was laid out from is current: a layout from scratch puts it in the same place.
    const Vec3 synced = s.dot->localPosition();
    s.dot->SyncLayout();
    EXPECT_EQ(s.dot->localPosition(), synced);
}

INSTANTIATE_TEST_SUITE_P(Changes, Relayout, ::testing::ValuesIn(kRelayoutCases), PrintedName());

TEST_F(RectTransformTest, AParentThatGetsARectangleWhileBeingBuiltLaysOutTheElementsUnderIt) {
    GameObject* panel = world.CreateDetached("Panel");
    GameObject* item = world.CreateDetached("Item");
    item->transform()->SetParent(panel->transform(), false);
    auto* rt = item->AddComponent<RectTransform>();
    rt->anchorMin = Vec2(0, 0);
    rt->anchorMax = Vec2(1, 1);
    rt->sizeDelta = Vec2(-20, -20);
    ExpectRect(rt->rect(), Rect{10, 10, -20, -20});  // in no parent rectangle yet
    auto* parent = panel->AddComponent<RectTransform>();  // takes the plain transform's place
    parent->sizeDelta = Vec2(200, 100);
    ExpectRect(rt->rect(), Rect{-90, -40, 180, 80});
    ExpectRect(rt->CanvasRect(), Rect{-90, -40, 180, 80});
}

TEST_F(RectTransformTest, UiRectanglesComeFromTemplatesAndSurviveInstantiate) {
    SceneLoader loader(world, world.resources(), "templates/Pad.json");
    GameObject* pad = loader.BuildTemplate(Json::parse(R"({"name": "Pad", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5], "sizeDelta": [-20, 0]},
        {"type": "Image", "sprite": "pad", "color": "#FF0000", "imageType": "Filled", "fillAmount": 0.25},
        {"type": "DynamicJoystick", "background": "Pad/Base", "handleRange": 0.5}],
      "children": [{"name": "Base", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 10], "sizeDelta": [200, 50]},
        {"type": "Text", "text": "Hi", "alignment": "MiddleCenter", "fontSize": 30}]}]})"));
    loader.ResolveReferences();
    Canvas* canvas = AddCanvas();

    GameObject* copy = world.Instantiate(pad, canvas->transform());
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchorMax, Vec2(1, 0.5f));
    ExpectRect(rt->CanvasRect(), Rect{10, 0, 1060, 960});
    auto* image = copy->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "pad");
    EXPECT_EQ(image->imageType, ImageType::Filled);
    EXPECT_EQ(image->fillAmount(), 0.25f);

    auto* base = dynamic_cast<RectTransform*>(copy->transform()->Find("Base"));
    ASSERT_NE(base, nullptr);
    ExpectRect(base->CanvasRect(), Rect{440, 480 + 10 - 25, 200, 50});
    EXPECT_EQ(base->gameObject()->GetComponent<Text>()->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(copy->GetComponent<DynamicJoystick>()->background.Get(), base);  // re-pointed into the copy
}

} // namespace
} // namespace engine::testing
