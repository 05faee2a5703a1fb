// Controls and animators: show and hide with and without an animator, the continue and complete
// points of UiAnimator and UiAnimationFadeTween in real time, window closing events, safe-area
// fitting (and what the fitted panel holds) and backgrounds shown with a screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/app/Time.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/UiAnimationFadeTween.h"
#include "game/ui/UiAnimator.h"
#include "game/ui/UiBackground.h"
#include "game/ui/UiSceneReferences.h"
#include "game/ui/UiScreen.h"
#include "game/ui/UiWindow.h"

namespace uitest {
namespace {

using Sources::UI::UiAnimationFadeTween;
using Sources::UI::UiAnimator;
using Sources::UI::UiScreen;
using Sources::UI::UiWindow;

class UiControlTest : public UiFixture {
protected:
    // Writes two controllers that differ in one point, the clip event. The triggers carry the
    // names of the states they lead to, and the transitions start from Any, so a hide can begin
    // whatever state is playing.
    void SetUp() override {
        UiFixture::SetUp();
        // show and hide last 0.5 s; the "Events" controller releases the continue point at 0.2 s.
        for (std::string name : {"Plain", "Events"}) {
            std::string events = name == "Events" ? R"(, "events": [{"time": 0.2, "function": "AnimationEventComplete"}])" : "";
            content.Write("animators/" + name + ".json", R"({"parameters": [{"name": "show", "type": "trigger"},
                {"name": "hide", "type": "trigger"}], "defaultState": "idle",
                "states": [{"name": "idle", "length": 0}, {"name": "show", "length": 0.5)" + events + R"(},
                           {"name": "hide", "length": 0.5)" + events + R"(}],
                "transitions": [{"from": "Any", "to": "show", "conditions": [{"parameter": "show"}]},
                                {"from": "Any", "to": "hide", "conditions": [{"parameter": "hide"}]}]})");
        }
    }
    /// A window animated by a UiAnimator on the controller "animators/<controller>", in real time.
    UiWindow* AnimatedWindow(const std::string& controller, const std::string& animatorFields = "") {
        // The unscaled update mode lets the animator run on while a test sets the time scale to 0.
        // The extra fields are spliced in right behind the type entry, so the text has to begin
        // with a comma.
        LoadScene(Root("", "", Control("W", R"({"type": "UiWindow"}, {"type": "Animator", "controller": "animators/)" +
                                                   controller + R"(", "updateMode": "UnscaledTime"},
                                               {"type": "UiAnimator")" + animatorFields + "}")));
        return At<UiWindow>("UI/Windows/W");
    }
};

TEST_F(UiControlTest, AControlWithoutAnimatorShowsAtOnceAndAHideLeavesItActive) {
    LoadScene(Root("", Control("Main", R"({"type": "UiScreen"})"), ""));
    UiScreen* screen = At<UiScreen>("UI/Screens/Main");
    bool shown = false;
    // The callback runs inside the call, with no frame in between, and by then the screen has to
    // be interactable and at rest. That is why the state is checked in the callback and not just
    // after it.
    screen->Show([&] {
        shown = true;
        EXPECT_TRUE(screen->CanvasGroup()->interactable);
        EXPECT_FALSE(screen->IsAnimated());
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(screen->IsActive());
    bool hidden = false;
    screen->Hide([&] { hidden = true; });
    // A hide without an animator calls back at once too, but no animation end follows that would
    // switch the object off, so it stays active, marked as animated and not interactable.
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(screen->IsActive());
    EXPECT_TRUE(screen->IsAnimated());
    EXPECT_FALSE(screen->CanvasGroup()->interactable);
}

TEST_F(UiControlTest, AShowIsNotInteractableUntilItsContinuePoint) {
    UiWindow* window = AnimatedWindow("Plain");
    window->Show();
    EXPECT_TRUE(window->IsAnimated());
    EXPECT_FALSE(window->CanvasGroup()->interactable);
    world.RunSeconds(0.6);
    EXPECT_FALSE(window->IsAnimated());
    EXPECT_TRUE(window->CanvasGroup()->interactable);
}

struct HideCase {
    const char* name;
    const char* controller;
    const char* animatorFields;
    bool continuedAt03;  // the caller's callback has run 0.3 s into the hide
};

class AnimatedHide : public UiControlTest, public ::testing::WithParamInterface<HideCase> {};

// Traced on the 0.5 s hide: at 0.1 s nothing has happened; at 0.3 s the event at 0.2 s is past but
// the state still runs, which tells the two controllers apart; at 0.6 s the state has ended. An
// early callback must not be repeated at that end, and the window stays active until then.
TEST_P(AnimatedHide, CallsBackAtTheClipEventOrTheStateEndAndDeactivatesAtTheEndInRealTime) {
    UiWindow* window = AnimatedWindow(GetParam().controller, GetParam().animatorFields);
    window->Show();
    world.RunSeconds(0.6);
    // Set after the show and before the hide: with scaled time stopped, the hide can finish only
    // in real time.
    engine::Time::SetTimeScale(0);
    int continued = 0;
    window->Hide([&] { ++continued; });
    world.RunSeconds(0.1);
    EXPECT_EQ(continued, 0);
    world.RunSeconds(0.2);
    EXPECT_EQ(continued, GetParam().continuedAt03 ? 1 : 0);
    EXPECT_TRUE(window->IsActive());
    world.RunSeconds(0.3);
    EXPECT_EQ(continued, 1);  // never twice
    EXPECT_FALSE(window->IsActive());
    EXPECT_FALSE(window->IsAnimated());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatedHide,
    ::testing::Values(HideCase{"ClipEventReleasesTheContinuePointEarly", "Events", "", true},
                      HideCase{"WithoutEventTheContinuePointIsTheStateEnd", "Plain", "", false},
                      HideCase{"TriggersPlayTheSameWay", "Events", R"(, "_type": "Trigger")", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiControlTest, PlayHideOnAnInactiveAnimatorCallsBothCallbacksAtOnce) {
    LoadScene(Root("", "", Control("W", R"({"type": "Animator", "controller": "animators/Plain"}, {"type": "UiAnimator"})")));
    std::vector<std::string> calls;
    // The object has never been shown, so there is no animation to wait for. Callers that depend
    // on the callbacks must still get them, the continue point before the complete one, and before
    // PlayHide returns.
    At<UiAnimator>("UI/Windows/W")->PlayHide([&] { calls.push_back("continue"); }, [&] { calls.push_back("complete"); });
    EXPECT_EQ(calls, (std::vector<std::string>{"continue", "complete"}));
}

TEST_F(UiControlTest, AnAnimatorOfUndefinedTypeFailsWithAnArgumentError) {
    AnimatedWindow("Plain", R"(, "_type": 7)");
    EXPECT_THROW(At<UiAnimator>("UI/Windows/W")->PlayShow(), engine::ArgumentError);
}

TEST_F(UiControlTest, AFadeTakesItsDurationInRealTimeAndDeactivatesAtTheEndOfAHide) {
    LoadScene(Root("", "", ""));
    auto* fade = At<UiAnimationFadeTween>("UI/Overlay");
    engine::Time::SetTimeScale(0);
    std::vector<std::string> calls;
    fade->PlayShow([&] { calls.push_back("continue"); }, [&] { calls.push_back("complete"); });
    auto* group = fade->GetComponent<engine::CanvasGroup>();
    // The checks close in on the end of the fade: at 0.2 s it is part of the way and no callback
    // has run, at 0.35 s alpha is exactly 1 and both have. For a fade the two points coincide,
    // with continue called first.
    world.RunSeconds(0.2);
    EXPECT_GT(group->alpha(), 0.5f);
    EXPECT_LT(group->alpha(), 0.7f);
    EXPECT_TRUE(calls.empty());
    world.RunSeconds(0.15);
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"continue", "complete"}));
    // A callback may be null. The object stays active through the fade-out so that it can be seen,
    // and is switched off at its end.
    fade->PlayHide([&] { calls.push_back("hidden"); }, nullptr);
    world.RunSeconds(0.2);
    EXPECT_TRUE(fade->gameObject()->activeSelf());
    world.RunSeconds(0.15);
    EXPECT_FALSE(fade->gameObject()->activeSelf());
    EXPECT_EQ(calls.back(), "hidden");
}

TEST_F(UiControlTest, AFadeStartedAtItsTargetCompletesInTheSameFrameAndANewFadeDropsTheOld) {
    LoadScene(Root("", "", ""));
    auto* fade = At<UiAnimationFadeTween>("UI/Overlay");
    int firstDone = 0;
    fade->PlayShow(nullptr, [&] { ++firstDone; });
    // Stops partway, so the second PlayShow replaces a fade that is still running. The first
    // fade's callback must not run, even when alpha reaches the target it was waiting for.
    world.RunSeconds(0.1);
    fade->PlayShow(nullptr, nullptr);  // the first fade's callbacks are dropped
    world.RunSeconds(0.4);
    EXPECT_EQ(firstDone, 0);
    bool done = false;
    fade->PlayShow(nullptr, [&] { done = true; });
    EXPECT_TRUE(done);
}

TEST_F(UiControlTest, ClosingSubscribersAreToldAtTheNextHideOnlyAndCloseSubscribersWhenDisabled) {
    UiWindow* window = AnimatedWindow("Plain");
    int closingA = 0, closingB = 0, closed = 0;
    // The two events differ in time: OnClosing fires inside Hide, OnClose when the object is
    // switched off at the end of the animation. Both drop their subscribers once told, so the
    // second round of show and hide leaves each count at 1; code that needs every closing has to
    // subscribe again.
    window->OnClosing.Subscribe([&] { ++closingA; });
    window->OnClosing.Subscribe([&] { ++closingB; });
    window->OnClose.Subscribe([&] { ++closed; });
    window->Show();
    world.RunSeconds(0.6);
    window->Hide();
    EXPECT_EQ(closingA, 1);
    EXPECT_EQ(closingB, 1);
    EXPECT_EQ(closed, 0);
    world.RunSeconds(0.6);
    EXPECT_EQ(closed, 1);
    window->Show();
    world.RunSeconds(0.6);
    window->Hide();
    world.RunSeconds(0.6);
    EXPECT_EQ(closingA, 1);
    EXPECT_EQ(closingB, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(UiControlTest, WaitingForClosingEndsAtOnceForAClosedControlAndOtherwiseWhenItDeactivates) {
    UiWindow* window = AnimatedWindow("Plain");
    // The routine runs on the UI root, which stays active, and not on the window, which is
    // inactive at first and again at the end.
    engine::Component* owner = At<Sources::UI::UiSceneReferences>("UI");
    EXPECT_TRUE(owner->StartRoutine(window->WaitForClosing()).IsDone());
    window->Show();
    engine::Routine waiting = owner->StartRoutine(window->WaitForClosing());
    world.RunSeconds(0.6);
    window->Hide();
    // Hide has been called but its 0.5 s are not over, so the wait must still be on: it ends with
    // the deactivation and not with the call.
    world.RunSeconds(0.3);
    EXPECT_FALSE(waiting.IsDone());
    world.RunSeconds(0.3);
    EXPECT_TRUE(waiting.IsDone());
}

TEST_F(UiControlTest, TheSafeAreaPanelTakesOnlyTheLeftAndRightInsets) {
    LoadScene(Root("", R"({"name": "Main", "active": false, "components": [{"type": "CanvasGroup"},
        {"type": "UiScreen", "_safeArea": "UI/Screens/Main/Panel"}], "children": [{"name": "Panel",
        "components": [{"type": "RectTransform"}]}]})", ""));
    UiScreen* screen = At<UiScreen>("UI/Screens/Main");
    world.app().screenWidth = 1920;  // a notched phone held in landscape
    world.app().screenHeight = 1080;
    // The area is x, y, width and height: its right edge is 132 + 1656 = 1788, so the anchors run
    // from 0.06875 to 0.93125 of the width. The inset of 63 in y is dropped and y keeps its full 0
    // to 1.
    world.app().safeArea = {132, 63, 1656, 1017};
    screen->UpdateSafeArea();
    EXPECT_FLOAT_EQ(screen->SafeAnchorMin().x, 132.0f / 1920.0f);
    EXPECT_FLOAT_EQ(screen->SafeAnchorMax().x, 1788.0f / 1920.0f);
    EXPECT_EQ(screen->SafeAnchorMin().y, 0.0f);
    EXPECT_EQ(screen->SafeAnchorMax().y, 1.0f);
    world.app().safeArea = {INFINITY, 0, 1920, 1080};
    engine::LogCapture log;
    screen->UpdateSafeArea();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Safe area failed"));
    EXPECT_FLOAT_EQ(screen->SafeAnchorMin().x, 132.0f / 1920.0f);
}

TEST_F(UiControlTest, WhatSitsInTheSafeAreaPanelIsDrawnAndHitWhereTheNewAreaPutsIt) {
    const std::string stretched = R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
    LoadScene(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [{"name": "Screens", "components": [)" +
              stretched + R"(], "children": [{"name": "Main", "components": [)" + stretched +
              R"(, {"type": "CanvasGroup"}, {"type": "UiScreen", "_safeArea": "UI/Screens/Main/Panel"}], "children": [
                {"name": "Panel", "components": [)" + stretched + R"(], "children": [{"name": "Button", "components": [
                  {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                   "sizeDelta": [100, 100]}, {"type": "Image"}]}]}]}]}]})");
    UiScreen* screen = At<UiScreen>("UI/Screens/Main");
    ui().Show(static_cast<Sources::UI::IScreen*>(screen));
    // Anchored and pivoted at the middle of its left edge, the 100 by 100 button covers x 0 to 100
    // at first. The new area starts at 108, so the button moves to 108 to 208: its centre is now
    // at 158, and the old point at 50 hits nothing.
    auto* button = At<engine::RectTransform>("UI/Screens/Main/Panel/Button");
    world.Frames(2);
    ASSERT_EQ(world.ui().RaycastAt(engine::Vec2(50, 960)), button->gameObject());

    world.app().safeArea = {108, 0, 864, 1920};  // a notch on each side
    ui().Tick();
    world.Frames(1);
    EXPECT_NEAR(button->ScreenRect().x, 108, 1e-3);
    EXPECT_NEAR(button->position().x, 108, 1e-3);  // its pivot, in pixels
    EXPECT_EQ(world.ui().RaycastAt(engine::Vec2(158, 960)), button->gameObject());
    EXPECT_EQ(world.ui().RaycastAt(engine::Vec2(50, 960)), nullptr);
}

TEST_F(UiControlTest, AScreenShowsItsBackgroundWhenEnabled) {
    LoadScene(Root(R"({"name": "Sky", "active": false, "components": [{"type": "UiBackground"}]})",
                   Control("Main", R"({"type": "UiScreen", "_background": "Sky"})") + "," +
                       Control("Bare", R"({"type": "UiScreen"})"),
                   ""));
    ui().Show<UiScreen>();
    EXPECT_TRUE(At<Sources::UI::UiBackground>("UI/Backgrounds/Sky")->IsActive());
    // Shown directly and not through the module, so the change of background comes from the screen
    // being enabled and not from the screen stack.
    At<UiScreen>("UI/Screens/Bare")->Show();  // an empty background name hides the current one
    EXPECT_FALSE(At<Sources::UI::UiBackground>("UI/Backgrounds/Sky")->IsActive());
}

} // namespace
} // namespace uitest
