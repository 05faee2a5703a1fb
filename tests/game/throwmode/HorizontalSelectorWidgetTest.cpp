// The force bar: the pointer's sweep from end to end and back, the value a press picks, and what
// a pick switches off.
#include "game/throwmode/HorizontalSelectorWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/app/Random.h"
#include "support/SnippetWorld.h"

namespace {

class Selector : public ::testing::Test {
protected:
    /// A 400-wide bar at the bottom-centre of the screen with a pointer at its centre, sweeping at
    /// 50 hundredths of the bar a second: 200 units a second.
    Selector() {
        world.Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Power", "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0],
               "anchoredPosition": [0, 200], "sizeDelta": [400, 100]},
              {"type": "HorizontalSelectorWidget", "_activeArea": "Canvas/Power", "_pointer": "Canvas/Power/Pointer", "_speed": 50}],
             "children": [
              {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                            {"type": "Image"}]},
              {"name": "Pointer", "components": [{"type": "RectTransform", "sizeDelta": [10, 100]}, {"type": "Image", "raycastTarget": false}]}]}]})");
        widget = world.Get<Sources::HorizontalSelectorWidget>("Canvas/Power");
        pointer = world.Get<engine::RectTransform>("Canvas/Power/Pointer");
        widget->OnSelectEvent.Subscribe([this](float v) { picks.push_back(v); });
    }
    float X() const { return pointer->anchoredPosition.x; }
    void Press() {
        world.QueueInput({.type = engine::InputEvent::Type::PointerDown, .position = {540, 200}});
        world.Frames(1);
        world.QueueInput({.type = engine::InputEvent::Type::PointerUp});
        world.Frames(1);
    }

    engine::testing::SnippetWorld world{0.05};
    Sources::HorizontalSelectorWidget* widget = nullptr;
    engine::RectTransform* pointer = nullptr;
    std::vector<float> picks;
};

TEST_F(Selector, ThePointerSweepsFromEndToEndInTwoSecondsAndBouncesBack) {
    widget->ActivateSelector(true);
    EXPECT_TRUE(widget->WasActive());
    const float start = X();
    ASSERT_EQ(std::abs(start), 200);
    const float toward = -start / 200;  // +1 from the left end, -1 from the right
    world.Frames(1);
    EXPECT_FLOAT_EQ(X(), start + toward * 10) << "200 units a second";
    world.Frames(19);
    EXPECT_FLOAT_EQ(X(), 0) << "half way after a second";
    world.Frames(20);  // 2 s in all: at the other end
    EXPECT_FLOAT_EQ(X(), -start);
    world.Frames(1);
    EXPECT_FLOAT_EQ(X(), -start - toward * 10) << "and back";
}

TEST_F(Selector, BothEndsAreWhereSweepsBegin) {
    std::vector<int> seen;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        engine::Random::InitState(seed);
        widget->ActivateSelector(true);
        seen.push_back(static_cast<int>(X()));
        widget->ActivateSelector(false);
        EXPECT_EQ(X(), 0);
    }
    EXPECT_NE(std::find(seen.begin(), seen.end(), -200), seen.end());
    EXPECT_NE(std::find(seen.begin(), seen.end(), 200), seen.end());
}

TEST_F(Selector, APressPicksOneAtTheCentreNoneAtTheEndsAndHalfWayBetween) {
    struct Case {
        float x;  // where the pointer is at the press
        float value;
    };
    for (Case c : {Case{0, 1}, Case{200, 0}, Case{-200, 0}, Case{100, 0.5f}, Case{-100, 0.5f}}) {
        SCOPED_TRACE(c.x);
        picks.clear();
        widget->gameObject()->SetActive(true);
        widget->Bind(0);  // holds the pointer where the test puts it
        widget->ActivateSelector(true);
        pointer->anchoredPosition.x = c.x;
        Press();
        ASSERT_EQ(picks.size(), 1u);
        EXPECT_FLOAT_EQ(picks[0], c.value);
        EXPECT_FALSE(widget->WasActive());
        EXPECT_EQ(X(), 0);
        EXPECT_FALSE(widget->gameObject()->activeSelf()) << "switched off after a pick";
    }
}

TEST_F(Selector, APressWhileIdlePicksNothing) {
    Press();
    EXPECT_TRUE(picks.empty());
    EXPECT_TRUE(world.Find("Canvas/Power")->activeSelf());
}

} // namespace
