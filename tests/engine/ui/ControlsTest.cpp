// Toggles and sliders: state changes, their events, clamping, and setting them with the pointer.
#include <vector>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

// Checks toggles and sliders both through their setters and through simulated pointer input. Each
// test builds its control on the canvas made in SetUp. Two of them subscribe to the change event
// and collect the values it passes, so that one comparison at the end covers the order and number
// of events. The others read the state, the linked graphic or the laid-out rectangles after a
// change.
class ControlsTest : public UiTest {
protected:
    void SetUp() override { canvas = AddCanvas(); }
    Canvas* canvas = nullptr;
};

TEST_F(ControlsTest, AClickFlipsAToggleAndRaisesOncePerChange) {
    RectTransform* rt = AddElement("Sound", canvas->transform(), SquareAt({0.5f, 0.5f}, 100));
    // Gives the pointer something to hit; the toggle itself draws nothing here.
    rt->gameObject()->AddComponent<Image>();
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&](bool on) { changes.push_back(on); });

    Tap(Vec2(540, 960), Vec2(540, 960));
    EXPECT_TRUE(toggle->isOn());
    Tap(Vec2(540, 960), Vec2(540, 960));
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOn(false);  // no change, no event
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->isOn());
    // The toggle is on at this point, so a tap that got through would turn it off and add a third
    // entry to changes.
    toggle->interactable = false;
    Tap(Vec2(540, 960), Vec2(540, 960));
    EXPECT_TRUE(toggle->isOn());
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(ControlsTest, AToggleShowsItsStateOnItsGraphicHoweverTheStateIsSet) {
    RectTransform* rt = AddElement("Music", canvas->transform(), SquareAt({0.5f, 0.5f}, 100));
    rt->gameObject()->AddComponent<Image>();
    auto* mark = AddElementWith<Image>("Mark", rt->transform(), SquareAt({0.5f, 0.5f}, 50));
    auto* toggle = rt->gameObject()->AddComponent<Toggle>();
    toggle->graphic = mark;
    // The state is set while the toggle is disabled, so enabling it has to bring the mark up to
    // date.
    toggle->SetEnabled(false);
    toggle->SetIsOnWithoutNotify(true);
    toggle->SetEnabled(true);  // shown as it is once enabled
    EXPECT_TRUE(mark->enabled());
    toggle->SetIsOn(false);
    EXPECT_FALSE(mark->enabled());
    Tap(Vec2(540, 960), Vec2(540, 960));
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    // Skipping the notification concerns subscribers; the graphic still follows.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(mark->enabled());
}

TEST_F(ControlsTest, ASliderValueIsClampedAndRaisesOnlyWhenItChanges) {
    auto* slider = AddElementWith<Slider>("Health", canvas->transform(), SquareAt({0.5f, 0.5f}, 100));
    std::vector<float> changes;
    slider->onValueChanged.Subscribe([&](float v) { changes.push_back(v); });

    slider->SetValue(1.5f);
    EXPECT_EQ(slider->value(), 1.0f);
    slider->SetValue(3);  // clamped to the same value: no event
    slider->SetValue(-2);
    EXPECT_EQ(slider->value(), 0.0f);

    // Changing the range or rounding raises no event, as the list at the end shows. The value is
    // fitted to the new range by the next SetValue: 14.6 rounds to 15, and (15 − 10) / (20 − 10)
    // reads 0.5.
    slider->minValue = 10;
    slider->maxValue = 20;
    slider->wholeNumbers = true;
    slider->SetValue(14.6f);
    EXPECT_EQ(slider->value(), 15.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
    // 10 + 0.25 × 10 = 12.5 becomes 13, so a half rounds up here and not to the even 12.
    slider->SetNormalizedValue(0.25f);
    EXPECT_EQ(slider->value(), 13.0f);  // 12.5 rounded
    EXPECT_EQ(changes, (std::vector<float>{1, 0, 15, 13}));
}

TEST_F(ControlsTest, TheFillAndHandleFollowTheSliderValue) {
    auto* slider = AddElementWith<Slider>("Health", canvas->transform(), Pinned({0, 0}, {0, 0}, {100, 100}, {400, 40}));
    slider->fillRect = AddElement("Fill", slider->transform(), Stretched());
    slider->handleRect = AddElement("Handle", slider->transform(), SquareAt({0, 0.5f}, 40));

    // A quarter of the 400 units is 100, so the fill runs from x 100 to 200 and the handle is
    // centred on the fill's end.
    slider->SetValue(0.25f);
    Rect fill = slider->fillRect->CanvasRect();
    EXPECT_NEAR(fill.x, 100, 1e-3);
    EXPECT_NEAR(fill.width, 100, 1e-3);
    EXPECT_NEAR(fill.height, 40, 1e-3);
    Rect handle = slider->handleRect->CanvasRect();
    EXPECT_NEAR(handle.x + handle.width / 2, 200, 1e-3);

    // SetValue follows the change of direction, and the rectangles are read after both. The fill
    // is 0.75 × 400 = 300 wide and ends at the slider's right edge, 500, so it starts at 200.
    slider->direction = SliderDirection::RightToLeft;
    slider->SetValue(0.75f);
    fill = slider->fillRect->CanvasRect();
    EXPECT_NEAR(fill.x, 200, 1e-3);  // from the right end, three quarters of the way
    EXPECT_NEAR(fill.width, 300, 1e-3);
}

TEST_F(ControlsTest, PressingAndDraggingAlongASliderSetsItsValue) {
    auto* slider = AddElementWith<Slider>("Volume", canvas->transform(), Pinned({0, 0}, {0, 0}, {100, 100}, {400, 40}));
    slider->gameObject()->AddComponent<Image>();

    Down(Vec2(200, 120));  // a quarter of the way along
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The pointer is far above the slider, whose top is at 140, yet x still counts: (400 − 100) /
    // 400 = 0.75.
    Move(Vec2(400, 500));  // dragging off the slider still follows along its length
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // This is 800 units along a slider of 400, so the value stops at its maximum.
    Move(Vec2(900, 120));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    Up();
    slider->interactable = false;
    // A press at the left end would set 0 if it were accepted; the value staying at 1 shows that
    // it is ignored.
    Down(Vec2(100, 120));
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
}

} // namespace
} // namespace engine::testing
