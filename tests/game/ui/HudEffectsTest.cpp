// The HUD's effects: a label's outline and shadow follow whatever is done to the label, counters
// pop when they change and titles grow in when shown, a button swells while it waits, and a
// pressed button shows it until released.
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonPress.h"
#include "game/ui/TextShadow.h"
#include "game/ui/UiPop.h"
#include "support/SnippetWorld.h"

namespace {

using engine::Vec2;
using engine::testing::SnippetWorld;

/// The x scale of an object.
float ScaleOf(SnippetWorld& world, const std::string& path) { return world.Find(path)->transform()->localScale().x; }

// The copies are children of the label's object and are not touched by hand below: what they show
// after the change was carried over from the label in one frame.
TEST(TextShadow, TheOutlineAndTheFaceFollowTheLabelsTextLookAndSwitch) {
    SnippetWorld world;
    world.Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Score", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]},
            {"type": "Text", "text": "0", "fontSize": 40, "font": "Comfortaa-Bold", "color": "#1B1340"},
            {"type": "TextShadow", "_offset": [4, 6], "_outline": 3}]}]})");
    world.Frames(1);
    engine::Transform* score = world.Find("Canvas/Score")->transform();
    auto* label = score->GetComponent<engine::Text>();
    auto* shadow = score->GetComponent<Sources::UI::TextShadow>();
    std::vector<engine::Transform*> copies = score->children();
    ASSERT_EQ(copies.size(), 5u);  // four outline copies, then the face
    ASSERT_EQ(shadow->Face(), copies.back()->GetComponent<engine::Text>());
    // An offset of (4, 6) puts the face at (-4, 6): x changes sign and y does not. The outline
    // copies stand around the face and not around the label, so the first is 3 units, the outline
    // width, from that same point.
    EXPECT_EQ(static_cast<engine::RectTransform*>(copies.back())->anchoredPosition, Vec2(-4, 6));
    EXPECT_NEAR(glm::distance(static_cast<engine::RectTransform*>(copies[0])->anchoredPosition, Vec2(-4, 6)), 3, 1e-4f);

    label->text = "120";
    label->fontSize = 56;
    label->color.a = 0.5f;
    label->SetEnabled(false);
    world.Frames(1);
    for (size_t i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* copy = copies[i]->GetComponent<engine::Text>();
        EXPECT_EQ(copy->text, "120");
        EXPECT_EQ(copy->fontSize, 56);
        EXPECT_EQ(copy->font, "Comfortaa-Bold");
        EXPECT_FALSE(copy->enabled());
        // Index 4 is the face, which is white and takes just the label's alpha, here 0.5. Indexes
        // 0 to 3 are the outline and take the label's whole colour.
        const engine::Color expected = i + 1 == copies.size() ? engine::Color(1, 1, 1, 0.5f) : label->color;
        EXPECT_EQ(copy->color, expected);
    }
    label->SetEnabled(true);
    world.Frames(1);
    EXPECT_TRUE(shadow->Face()->enabled());
}

// One change made to a label and what the UiPop must make of it. When popsOnChange is false the
// test returns before it reads firstScale, so those cases leave it 0.
struct PopCase {
    const char* name;
    const char* pop;     // the UiPop's fields
    bool changeText;     // the change is a new text (else the label being switched on)
    float firstScale;    // the scale in the frame of the change
    bool popsOnChange;
};

class UiPopChange : public ::testing::TestWithParam<PopCase> {};

TEST_P(UiPopChange, TheScaleRunsFromItsStartBackToOneInRealTimeOnlyWhenTheChangeCounts) {
    const PopCase& c = GetParam();
    SnippetWorld world;
    // The label starts enabled when the change is a text and disabled when the change is the
    // switch, so a case causes one kind of change and not both.
    world.Load(std::string(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "0", "enabled": )") +
               (c.changeText ? "true" : "false") + R"(}, {"type": "UiPop", )" + c.pop + "}]}]}");
    world.Frames(2);
    EXPECT_EQ(ScaleOf(world, "Canvas/Label"), 1);  // nothing pops before a change
    auto* label = world.Get<engine::Text>("Canvas/Label");
    if (c.changeText)
        label->text = "10";
    else
        label->SetEnabled(true);
    engine::Time::SetTimeScale(0);  // a paused game: the pop runs in real time all the same
    world.Frames(1);
    if (!c.popsOnChange) {
        world.Frames(30);
        EXPECT_EQ(ScaleOf(world, "Canvas/Label"), 1);
        return;
    }
    EXPECT_FLOAT_EQ(ScaleOf(world, "Canvas/Label"), c.firstScale);
    world.Frames(3);
    const float between = ScaleOf(world, "Canvas/Label");
    // Three frames on, the pop must have left its start without passing too far beyond one. From
    // 1.4 the range is 1 to 1.6; from 0.1 it is 0.1 to 1.2, where the extra 0.2 leaves room for
    // OutBack, an ease that overshoots its target before settling.
    EXPECT_TRUE(between > std::min(c.firstScale, 1.0f) && between < std::max(c.firstScale, 1.0f) + 0.2f) << between;
    // 0.7 s outlasts the longer of the two pops, 0.6 s, so the scale must now be exactly one and
    // not merely close to it.
    world.RunSeconds(0.7);
    EXPECT_EQ(ScaleOf(world, "Canvas/Label"), 1);
    EXPECT_FALSE(world.Get<Sources::UI::UiPop>("Canvas/Label")->IsPlaying());
}

// The last argument names each case after its struct; GoogleTest wants those names unique and free
// of spaces and punctuation. The two popping cases turn off the trigger they do not use, and the
// other two turn off the very trigger that their change would pull.
INSTANTIATE_TEST_SUITE_P(
    Changes, UiPopChange,
    ::testing::Values(PopCase{"ACounterPops", R"("_from": 1.4, "_duration": 0.25, "_onShow": false)", true, 1.4f, true},
                      PopCase{"ATitleGrowsIn", R"("_from": 0.1, "_duration": 0.6, "_ease": "OutBack", "_onText": false)", false, 0.1f, true},
                      PopCase{"ATextChangeOfATitleDoesNotCount", R"("_from": 0.1, "_onText": false)", true, 0, false},
                      PopCase{"ShowingACounterDoesNotCount", R"("_from": 1.4, "_onShow": false)", false, 0, false}),
    [](const ::testing::TestParamInfo<PopCase>& info) { return std::string(info.param.name); });

TEST(UiPop, AnObjectThatPopsWhenSwitchedOnPopsEveryTimeItIsShown) {
    SnippetWorld world;
    world.Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Bubble", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"},
         {"type": "UiPop", "_from": 0.5, "_duration": 0.25, "_onEnable": true}]}]})");
    world.Frames(2);
    engine::GameObject* bubble = world.Find("Canvas")->transform()->children().front()->gameObject();
    for (int showing = 0; showing < 3; ++showing) {
        bubble->SetActive(true);
        world.Frames(1);
        EXPECT_FLOAT_EQ(ScaleOf(world, "Canvas/Bubble"), 0.5f) << "showing " << showing;
        // 0.3 s outlasts the pop of 0.25 s. The object must then be switched off, because the next
        // pop needs a fresh switch from off to on.
        world.RunSeconds(0.3);
        EXPECT_EQ(ScaleOf(world, "Canvas/Bubble"), 1);
        bubble->SetActive(false);
        world.Frames(2);
    }
}

TEST(UiPulse, SwellsBetweenOneAndItsAmplitudeAtItsRateAndStartsAgainFromOneWhenShown) {
    SnippetWorld world;
    world.Load(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "UiPulse", "_amplitude": 0.1, "_rate": 1}]}]})");
    // Both start outside the range of 1 to 1.1, so the first frame replaces them. Sixty frames
    // cover one whole pulse at a rate of 1: the peak falls on the thirtieth frame, index 29, and
    // the scale is back at one by the end.
    float least = 2, most = 0;
    for (int frame = 0; frame < 60; ++frame) {
        world.Frames(1);
        least = std::min(least, ScaleOf(world, "Canvas/Next"));
        most = std::max(most, ScaleOf(world, "Canvas/Next"));
        if (frame == 29) EXPECT_NEAR(ScaleOf(world, "Canvas/Next"), 1.1f, 1e-3f);  // half a pulse: at its fullest
    }
    EXPECT_NEAR(least, 1, 1e-3f);
    EXPECT_NEAR(most, 1.1f, 1e-3f);
    // Fifteen more frames stop a quarter of the way into the next pulse, away from one. No frame
    // runs between the switch and the check, so switching the object alone has to restore the
    // scale.
    world.Frames(15);
    engine::GameObject* next = world.Find("Canvas/Next");
    next->SetActive(false);
    next->SetActive(true);
    EXPECT_EQ(ScaleOf(world, "Canvas/Next"), 1);
}

TEST(ButtonPress, APressShrinksAndDarkensTheFaceUntilReleasedButNotOnAButtonThatCannotBePressed) {
    SnippetWorld world;
    // Body holds the only Image and is stretched over the whole button, 400 by 200 units. The
    // pointer goes to (540, 960), the middle of the 1080 by 1920 canvas, where the button is
    // expected.
    world.Load(R"({"name": "Canvas", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920]}], "children": [
        {"name": "Next", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]}, {"type": "Button"},
            {"type": "ButtonPress", "_face": "Canvas/Next/Body:RectTransform", "_pressedScale": 0.9, "_pressedShade": 0.5}],
         "children": [{"name": "Body", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                       {"type": "Image", "color": "#FF8040"}]}]}]})");
    world.Frames(1);
    auto* body = world.Get<engine::Image>("Canvas/Next/Body");
    const engine::Color rest = body->color;
    int clicks = 0;
    world.Get<engine::Button>("Canvas/Next")->onClick.Subscribe([&] { ++clicks; });
    auto send = [&](engine::InputEvent::Type type) {
        engine::InputEvent event;
        event.type = type;
        event.position = Vec2(540, 960);
        world.QueueInput(event);
        world.Frames(1);
    };
    send(engine::InputEvent::Type::PointerDown);
    EXPECT_TRUE(world.Get<Sources::UI::ButtonPress>("Canvas/Next")->IsPressed());
    EXPECT_FLOAT_EQ(ScaleOf(world, "Canvas/Next/Body"), 0.9f);
    // The shade multiplies red, green and blue and leaves alpha alone: a red of 1 becomes 0.5.
    EXPECT_EQ(body->color, engine::Color(rest.r * 0.5f, rest.g * 0.5f, rest.b * 0.5f, rest.a));
    send(engine::InputEvent::Type::PointerUp);
    EXPECT_EQ(clicks, 1);  // the button still clicks
    EXPECT_EQ(ScaleOf(world, "Canvas/Next/Body"), 1);
    EXPECT_EQ(body->color, rest);

    world.Get<engine::Button>("Canvas/Next")->interactable = false;
    send(engine::InputEvent::Type::PointerDown);
    EXPECT_FALSE(world.Get<Sources::UI::ButtonPress>("Canvas/Next")->IsPressed());
    EXPECT_EQ(ScaleOf(world, "Canvas/Next/Body"), 1);
    send(engine::InputEvent::Type::PointerUp);
}

} // namespace
