// The UI module: registration through the UI root, lookups and loading, the screen and window
// stacks, the overlay, backgrounds, the back action and the safe-area tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/base/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/IReactive.h"
#include "game/ui/IUniqueWindow.h"
#include "game/ui/IWindowExit.h"
#include "game/ui/IWithoutOverlay.h"
#include "game/ui/UiBackground.h"
#include "game/ui/UiSceneReferences.h"
#include "game/ui/UiScreen.h"
#include "game/ui/UiWindow.h"

namespace uitest {

using Sources::UI::IScreen;
using Sources::UI::IWindow;
using Sources::UI::UiBackground;
using Sources::UI::UiScreen;
using Sources::UI::UiWindow;

// The first three types add one interface to a plain window and no code of their own, so whatever
// the module does differently with them comes from that interface alone.
class UniqueWindow : public UiWindow, public Sources::UI::IUniqueWindow {};
class ExitWindow : public UiWindow, public Sources::UI::IWindowExit {};
class QuietWindow : public UiWindow, public Sources::UI::IWithoutOverlay {};
// Lets a test choose the answer to a back press. The module reads the answer as leave to drop the
// window from its stack: true takes it off, false keeps it. Closing the window is left to the
// window itself, and this one does nothing but count the calls.
class ReactiveWindow : public UiWindow, public Sources::UI::IReactive {
public:
    bool answer = false;
    int backs = 0;
    bool Back() override {
        ++backs;
        return answer;
    }
};
// Neither this type nor UnloadedWindow is registered as a component or given a template in the
// content, so asking for one has to fail.
class UnloadedScreen : public UiScreen {};
class UnloadedWindow : public UiWindow {};
struct NotAControl {
    virtual ~NotAControl() = default;
};

ENGINE_COMPONENT(uitest::UniqueWindow, "UiTestUniqueWindow")
ENGINE_COMPONENT(uitest::ExitWindow, "UiTestExitWindow")
ENGINE_COMPONENT(uitest::QuietWindow, "UiTestQuietWindow")
ENGINE_COMPONENT(uitest::ReactiveWindow, "UiTestReactiveWindow")

namespace {

class ModuleUiTest : public UiFixture {
protected:
    engine::GameObject* Overlay() { return At<engine::Transform>("UI/Overlay")->gameObject(); }
    // Lists the history from the oldest screen to the current one, with "-" for an entry whose
    // screen is gone. The entries are held as IScreen, so the object's name is reached by a
    // dynamic_cast across to engine::Component, which works because the concrete screen is both.
    std::vector<std::string> ScreenNames() {
        std::vector<std::string> names;
        for (const auto& entry : ui().ScreenStack().Items())
            names.push_back(entry ? dynamic_cast<engine::Component*>(entry.Get())->gameObject()->name : "-");
        return names;
    }
};

TEST_F(ModuleUiTest, ALoadedRootRegistersEveryControlBeneathItInactiveOnesIncluded) {
    LoadScene(Root("", Control("Main", R"({"type": "UiScreen"})"), Control("Pause", R"({"type": "UiWindow"})")));
    // Captured after the scene has loaded, so the absence of a Load message speaks for the two
    // Show calls: they found the registered controls and read no template.
    engine::LogCapture log;
    UiScreen* screen = ui().Show<UiScreen>();
    UiWindow* window = ui().Show<UiWindow>();
    EXPECT_EQ(screen, At<UiScreen>("UI/Screens/Main"));
    EXPECT_EQ(window, At<UiWindow>("UI/Windows/Pause"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Load"));
    EXPECT_EQ(ui().Scene(), At<Sources::UI::UiSceneReferences>("UI"));
}

TEST_F(ModuleUiTest, AReplacedModuleHearsNoMoreSceneLoadsAndTheNewOneTakesTheRoot) {
    Sources::UI::ModuleUi* first = &ui();
    Sources::Game::InstallUi();
    ASSERT_NE(&ui(), first);
    engine::LogCapture log;
    LoadScene(Root("", "", ""));
    EXPECT_EQ(ui().Scene(), At<Sources::UI::UiSceneReferences>("UI"));
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(ModuleUiTest, ASecondRootIsRefusedAndItsControlsStayUnregistered) {
    LoadScene(Root("", "", ""));
    // The template is what Show falls back on when no control of the type is registered. It is
    // looked up by the bare class name, without the namespace.
    content.Write("resources/UI/Screens/UiScreen.json", R"({"name": "Loaded", "active": false,
        "components": [{"type": "CanvasGroup"}, {"type": "UiScreen"}]})");
    engine::LogCapture log;
    LoadScene(R"({"name": "UI2", "components": [{"type": "UiSceneReferences"}],
                  "children": [)" + Control("Other", R"({"type": "UiScreen"})") + "]}",
              engine::LoadSceneMode::Additive);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Multiply references of scene not supported. Required only one instance."});
    // Had the second root's screen been registered, Show would have returned it. A new instance
    // under the first root's Screens shows that the refusal covers the controls as well.
    UiScreen* shown = ui().Show<UiScreen>();
    EXPECT_NE(shown, At<UiScreen>("UI2/Other"));
    EXPECT_EQ(shown->transform()->parent(), At<engine::Transform>("UI/Screens"));
}

TEST_F(ModuleUiTest, AScreenRegisteredTwiceIsLoggedAndKeptTwice) {
    LoadScene(Root("", Control("Main", R"({"type": "UiScreen"})"), ""));
    engine::LogCapture log;
    ui().Add(At<UiScreen>("UI/Screens/Main"));
    ui().Add(At<UiScreen>("UI/Screens/Main"));
    // Two calls give three messages, one for each matching entry already in the list. The root
    // registered the screen once, so the first Add meets one entry and keeps a second; the second
    // Add meets two: 1 + 2 = 3.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Screen Sources::UI::UiScreen already added",
                                        "Screen Sources::UI::UiScreen already added",
                                        "Screen Sources::UI::UiScreen already added"}));
}

TEST_F(ModuleUiTest, ThirteenScreensStayInTheHistoryAndAFourteenthDropsTheOldest) {
    std::string screens;
    for (int i = 0; i < 14; ++i) screens += (i ? "," : "") + Control("S" + std::to_string(i), R"({"type": "UiScreen"})");
    LoadScene(Root("", screens, ""));
    // The cast to IScreen picks the Show that takes a given instance. Show<UiScreen>() would
    // choose by type, and all fourteen screens here share one.
    for (int i = 0; i < 13; ++i) ui().Show(static_cast<IScreen*>(At<UiScreen>("UI/Screens/S" + std::to_string(i))));
    EXPECT_EQ(ui().ScreenStack().Count(), 13u);
    ui().Show(static_cast<IScreen*>(At<UiScreen>("UI/Screens/S13")));
    std::vector<std::string> names = ScreenNames();
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names.front(), "S1");
    EXPECT_EQ(names.back(), "S13");
    EXPECT_EQ(dynamic_cast<UiScreen*>(ui().CurrentScreen()), At<UiScreen>("UI/Screens/S13"));
}

TEST_F(ModuleUiTest, ShowingTheTopScreenAgainDoesNothingNotEvenASafeAreaUpdate) {
    LoadScene(Root("", R"({"name": "Main", "active": false, "components": [{"type": "CanvasGroup"},
        {"type": "UiScreen", "_safeArea": "UI/Screens/Main/Panel"}], "children": [{"name": "Panel",
        "components": [{"type": "RectTransform"}]}]})", ""));
    UiScreen* main = At<UiScreen>("UI/Screens/Main");
    ui().Show(static_cast<IScreen*>(main));
    // An inset of 100 on a width of 1080 would move the left anchor to about 0.093, so an anchor
    // still at 0 proves that no refit took place.
    world.app().safeArea = {100, 0, 880, 1920};
    engine::LogCapture log;
    ui().Show(static_cast<IScreen*>(main));
    EXPECT_TRUE(log.Texts().empty());
    EXPECT_EQ(main->SafeAnchorMin(), engine::Vec2(0, 0));
    EXPECT_EQ(ui().ScreenStack().Count(), 1u);
}

TEST_F(ModuleUiTest, TheNextScreenShowsOnlyWhenTheOldOneReachesItsContinuePoint) {
    LoadScene(Root("", Control("Old", R"({"type": "UiScreen"}, {"type": "UiAnimationFadeTween", "_duration": 0.5})") + "," +
                           Control("New", R"({"type": "UiScreen"})"), ""));
    UiScreen* old = At<UiScreen>("UI/Screens/Old");
    UiScreen* next = At<UiScreen>("UI/Screens/New");
    ui().Show(static_cast<IScreen*>(old));
    world.RunSeconds(0.6);
    ASSERT_FALSE(old->IsAnimated());
    ui().Show(static_cast<IScreen*>(next));
    // The new screen is the current one from the moment of the call, though it stays inactive
    // while the old one fades out for 0.5 s. The checks at 0.4 s and 0.6 s stand on either side of
    // that point.
    EXPECT_EQ(dynamic_cast<UiScreen*>(ui().CurrentScreen()), next);
    world.RunSeconds(0.4);
    EXPECT_FALSE(next->IsActive());
    EXPECT_TRUE(old->IsActive());
    world.RunSeconds(0.2);
    EXPECT_TRUE(next->IsActive());
    EXPECT_FALSE(old->IsActive());
    EXPECT_EQ(ScreenNames(), (std::vector<std::string>{"Old", "New"}));
}

TEST_F(ModuleUiTest, AnOpenWindowIsNotHandedOutAgainSoASecondInstanceLoads) {
    LoadScene(Root("", "", ""));
    content.Write("resources/UI/Windows/UiWindow.json",
                  R"({"name": "Popup", "active": false, "components": [{"type": "CanvasGroup"}, {"type": "UiWindow"}]})");
    engine::LogCapture log;
    // No window is registered, so the first call loads the template. The window it returns is
    // open, which rules it out for the second call, and the template is loaded again.
    UiWindow* first = ui().Show<UiWindow>();
    UiWindow* second = ui().Show<UiWindow>();
    EXPECT_NE(first, second);
    EXPECT_EQ(log.Texts(engine::LogLevel::Info).front(), "Load window UiWindow");
    EXPECT_EQ(second->transform()->parent(), At<engine::Transform>("UI/Windows"));
    EXPECT_EQ(ui().ActiveWindowsCount(), 2);
    first->gameObject()->SetActive(false);  // closed windows are reused
    EXPECT_EQ(ui().Show<UiWindow>(), first);
}

TEST_F(ModuleUiTest, AUniqueWindowIsReusedWhileOpenAndStandsOnTheStackOnce) {
    LoadScene(Root("", "", Control("Unique", R"({"type": "UiTestUniqueWindow"})")));
    UniqueWindow* first = ui().Show<UniqueWindow>();
    UniqueWindow* again = ui().Show<UniqueWindow>();
    EXPECT_EQ(first, again);
    EXPECT_EQ(ui().ActiveWindowsCount(), 1);
}

TEST_F(ModuleUiTest, MissingTemplatesAndNonControlsFailWithTheirMessages) {
    LoadScene(Root("", "", ""));
    // Returns the text of an InvalidOperationError, or a fixed text when nothing is thrown. An
    // error of another type is not caught and fails the test.
    auto message = [](auto f) {
        try {
            f();
        } catch (const engine::InvalidOperationError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([&] { ui().Show<UnloadedScreen>(); }), "Screen template UnloadedScreen not found");
    EXPECT_EQ(message([&] { ui().Show<UnloadedWindow>(); }), "Windows template UnloadedWindow not found");
    EXPECT_EQ(message([&] { ui().Show<NotAControl>(); }), "Control not found: uitest::NotAControl");
    EXPECT_EQ(ui().ScreenStack().Count(), 0u);
}

TEST_F(ModuleUiTest, WithoutAUiRootALoadedScreenLandsAtTheSceneRootWithAnError) {
    LoadScene(R"({"name": "Camera"})");
    content.Write("resources/UI/Screens/UiScreen.json", R"({"name": "Loaded", "active": false,
        "components": [{"type": "CanvasGroup"}, {"type": "UiScreen"}]})");
    engine::LogCapture log;
    UiScreen* screen = ui().Show<UiScreen>();
    EXPECT_TRUE(screen->IsActive());
    EXPECT_EQ(screen->transform()->parent(), nullptr);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"No UI root with a screens container is registered: UI/Screens/UiScreen is "
                                       "loaded at the scene root, outside any canvas"});
}

TEST_F(ModuleUiTest, TheOverlayFadesInWithTheFirstWindowAndOutWhenNoneIsLeft) {
    LoadScene(Root("", "", Control("A", R"({"type": "UiWindow"})") + "," + Control("B", R"({"type": "UiTestQuietWindow"})")));
    UiWindow* a = At<UiWindow>("UI/Windows/A");
    ui().Show(static_cast<IWindow*>(At<QuietWindow>("UI/Windows/B")));
    EXPECT_FALSE(Overlay()->activeSelf());  // a window without overlay leaves it alone
    ui().Show(static_cast<IWindow*>(a));
    EXPECT_TRUE(Overlay()->activeSelf());
    world.RunSeconds(0.4);
    EXPECT_EQ(Overlay()->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    ui().Hide(static_cast<IWindow*>(a));
    world.RunSeconds(0.4);
    EXPECT_TRUE(Overlay()->activeSelf());  // B is still open
    ui().Hide(static_cast<IWindow*>(At<QuietWindow>("UI/Windows/B")));
    world.RunSeconds(0.4);
    EXPECT_TRUE(Overlay()->activeSelf());  // B never touches the overlay
    ui().Show(static_cast<IWindow*>(a));
    world.RunSeconds(0.4);
    ui().HideAllWindows();
    world.RunSeconds(0.4);
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(ui().ActiveWindowsCount(), 0);
}

TEST_F(ModuleUiTest, HidingAWindowThatIsNotOnTheStackStillHidesItAndTheOverlay) {
    LoadScene(Root("", "", Control("A", R"({"type": "UiWindow"})")));
    UiWindow* a = At<UiWindow>("UI/Windows/A");
    // Both objects are switched on directly, past Show, so the window is visible but has no place
    // on the stack.
    a->gameObject()->SetActive(true);
    Overlay()->SetActive(true);
    engine::LogCapture log;
    ui().Hide(static_cast<IWindow*>(a));
    // A window without an animator stays active after a hide, so the log line, not the object's
    // state, is the sign that the hide ran.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "#Hide: A"));
    world.RunSeconds(0.4);
    EXPECT_FALSE(Overlay()->activeSelf());
}

TEST_F(ModuleUiTest, DestroyedControlsLeaveTheListsAndTheStacks) {
    LoadScene(Root("", Control("Main", R"({"type": "UiScreen"})"), Control("A", R"({"type": "UiWindow"})")));
    ui().Show<UiScreen>();
    ui().Show<UiWindow>();
    world.RunSeconds(0.4);
    world.Destroy(At<UiWindow>("UI/Windows/A")->gameObject());
    world.Destroy(At<UiScreen>("UI/Screens/Main")->gameObject());
    world.Frames(1);  // destruction completes at the end of the frame
    EXPECT_EQ(ui().ActiveWindowsCount(), 0);
    EXPECT_EQ(ui().ScreenStack().Count(), 0u);
    world.RunSeconds(0.4);
    EXPECT_FALSE(Overlay()->activeSelf());
    auto* root = At<Sources::UI::UiSceneReferences>("UI");
    world.Destroy(root->gameObject());
    world.Frames(1);
    EXPECT_EQ(ui().Scene(), nullptr);
}

// One back press on a scene with a single window. The two expectations are separate because
// leaving the stack need not switch the object off: a window without an animator stays active when
// hidden.
struct BackCase {
    const char* name;
    const char* window;    // component entry of the only window
    bool open;             // the window is shown before the back press
    bool reactiveAnswer;   // for the reactive window
    bool stillOnStack;
    bool stillActive;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in ::testing::Test a
// second time, beside the one the fixture already has.
class BackAction : public ModuleUiTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackAction, ClosesOrKeepsTheTopWindow) {
    const BackCase& c = GetParam();
    LoadScene(Root("", "", Control("W", c.window)));
    auto* window = At<UiWindow>("UI/Windows/W");
    if (auto* reactive = dynamic_cast<ReactiveWindow*>(window)) reactive->answer = c.reactiveAnswer;
    if (c.open) ui().Show(static_cast<IWindow*>(window));
    engine::LogCapture log;
    ui().Back();
    EXPECT_EQ(ui().WindowStack().Contains(window), c.stillOnStack);
    EXPECT_EQ(window->IsActive(), c.stillActive);
    if (auto* reactive = dynamic_cast<ReactiveWindow*>(window)) {
        EXPECT_EQ(reactive->backs, 1);
        EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "#Hide"));  // it closes itself
    }
}

// With an empty stack Back opens an exit window if there is one. With a window on top, a plain one
// is hidden and leaves the stack, while a reactive one is asked first: false changes nothing, true
// takes it off the stack and leaves it active.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackAction,
    ::testing::Values(BackCase{"NoWindowAndNoExitWindowDoesNothing", R"({"type": "UiWindow"})", false, false, false, false},
                      BackCase{"NoWindowOpensTheExitWindow", R"({"type": "UiTestExitWindow"})", false, false, true, true},
                      BackCase{"APlainWindowIsHidden", R"({"type": "UiWindow"})", true, false, false, true},
                      BackCase{"AReactiveWindowThatAnswersFalseStays", R"({"type": "UiTestReactiveWindow"})", true, false, true, true},
                      BackCase{"AReactiveWindowThatAnswersTrueOnlyLeavesTheStack", R"({"type": "UiTestReactiveWindow"})", true, true, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModuleUiTest, BackOpensEveryExitWindowAndIgnoresATopWindowWhileItAnimates) {
    LoadScene(Root("", "", Control("E1", R"({"type": "UiTestExitWindow"}, {"type": "UiAnimationFadeTween"})") + "," +
                               Control("E2", R"({"type": "UiTestExitWindow"})")));
    auto* e1 = At<ExitWindow>("UI/Windows/E1");
    auto* e2 = At<ExitWindow>("UI/Windows/E2");
    // With the stack empty, E2 is shown first and E1 after it, so E1 ends up on top. E1 has a fade
    // and E2 has none, so the second Back meets a top window in motion and must change nothing,
    // not even reach for E2 below it. After 0.4 s E1 is at rest and goes.
    ui().Back();
    EXPECT_TRUE(e1->IsActive());
    EXPECT_TRUE(e2->IsActive());
    EXPECT_EQ(ui().WindowStack().Last(), e1);  // shown from the last registered to the first
    ASSERT_TRUE(e1->IsAnimated());
    ui().Back();
    EXPECT_EQ(ui().WindowStack().Last(), e1);
    world.RunSeconds(0.4);
    ui().Back();
    EXPECT_EQ(ui().WindowStack().Last(), e2);
}

TEST_F(ModuleUiTest, TheTickAnswersTheBackKeyAndRefitsOnlyWhenTheSafeAreaChanges) {
    LoadScene(Root("", R"({"name": "Main", "active": false, "components": [{"type": "CanvasGroup"},
        {"type": "UiScreen", "_safeArea": "UI/Screens/Main/Panel"}], "children": [{"name": "Panel",
        "components": [{"type": "RectTransform"}]}]})", Control("W", R"({"type": "UiWindow"})")));
    UiScreen* main = At<UiScreen>("UI/Screens/Main");
    ui().Show(static_cast<IScreen*>(main));
    // Moved by hand so that a refit leaves a trace: with the full screen as safe area the anchor
    // has to return to 0.
    main->transform()->Find("Panel")->gameObject()->GetComponent<engine::RectTransform>()->anchorMin = {0.3f, 0.3f};
    engine::LogCapture log;
    ui().Tick();  // the stored area starts at zero
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"Update safe area"});
    EXPECT_EQ(main->SafeAnchorMin(), engine::Vec2(0, 0));
    log.Clear();
    // An unchanged area is passed over. NaN differs from every number, itself included, so a bare
    // comparison would see a change at each tick; the module has to stay silent for it too.
    ui().Tick();
    world.app().safeArea = {std::nanf(""), 0, 1080, 1920};
    ui().Tick();
    EXPECT_TRUE(log.Texts().empty());
    // 54 of 1080 pixels on the left give an anchor of 0.05.
    world.app().safeArea = {54, 0, 972, 1920};
    ui().Tick();
    EXPECT_EQ(main->SafeAnchorMin(), engine::Vec2(0.05f, 0));
    ui().Show<UiWindow>();
    world.input().keysDown.push_back(engine::KeyCode::Escape);
    ui().Tick();
    EXPECT_EQ(ui().ActiveWindowsCount(), 0);
}

TEST_F(ModuleUiTest, BackgroundsSwitchByNameAndAnEmptyNameOnlyHidesTheCurrentOne) {
    LoadScene(Root(R"({"name": "Sky", "active": false, "components": [{"type": "UiBackground"}]},
                     {"name": "Sea", "active": false, "components": [{"type": "UiBackground"}]})", "", ""));
    auto* sky = At<UiBackground>("UI/Backgrounds/Sky");
    auto* sea = At<UiBackground>("UI/Backgrounds/Sea");
    ui().ShowBackground("Sky");
    EXPECT_TRUE(sky->IsActive());
    ui().ShowBackground("Sea");
    EXPECT_TRUE(sea->IsActive());
    EXPECT_FALSE(sky->IsActive());
    // Showing the current background again must not end with it hidden, as hiding the old one
    // after showing the new would do.
    ui().ShowBackground("Sea");
    EXPECT_TRUE(sea->IsActive());
    try {
        // Names are matched with their case, so a lower-case name is an unknown one and throws
        // instead of falling back to Sea.
        ui().ShowBackground("sea");
        ADD_FAILURE() << "no error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "Background sea not found");
    }
    ui().ShowBackground("");
    EXPECT_FALSE(sea->IsActive());
    ui().ShowBackground("");
    EXPECT_FALSE(sky->IsActive());
}

} // namespace
} // namespace uitest
