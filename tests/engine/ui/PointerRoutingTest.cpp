// Pointer routing: which element takes a press, when a click counts, what blocks it, and what game
// code can still see.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/app/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {
namespace {

/// Writes every pointer event it receives as "<object> <event> x,y".
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IDragHandler,
                   public IPointerClickHandler {
public:
    // The list belongs to the test and must be set before the first event arrives, because Add
    // writes through this pointer.
    std::vector<std::string>* out = nullptr;
    void OnPointerDown(const PointerEvent& e) override { Add("down", e.position); }
    void OnPointerUp(const PointerEvent& e) override { Add("up", e.position); }
    // Logs the movement since the last position, unlike the other three events, which log where
    // the pointer is.
    void OnDrag(const PointerEvent& e) override { Add("drag", e.delta); }
    void OnPointerClick(const PointerEvent& e) override { Add("click", e.position); }

private:
    void Add(const char* what, Vec2 v) {
        // Casting to int drops the fraction, so that the log can be compared as exact text.
        out->push_back(gameObject()->name + " " + what + " " + std::to_string(static_cast<int>(v.x)) + "," +
                       std::to_string(static_cast<int>(v.y)));
    }
};

class PointerRouting : public UiTest {
protected:
    /// A button with its image, counting its clicks in clicks[name].
    Button* AddButton(const std::string& name, Transform* parent, const Layout& layout) {
        RectTransform* rt = AddElement(name, parent, layout);
        // The image is what the pointer hits; the button next to it turns the press and release
        // into a click.
        rt->gameObject()->AddComponent<Image>();
        auto* button = rt->gameObject()->AddComponent<Button>();
        // The name is captured by value because the callback outlives this call and its reference
        // parameter.
        button->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    // Names in the order of the clicks, with one entry per click, so a comparison checks both
    // order and number.
    std::vector<std::string> clicks;
};

// The middle of the 1080 × 1920 screen these tests run on, where elements anchored at (0.5, 0.5)
// sit.
const Vec2 kCentre(540, 960);

TEST_F(PointerRouting, APressAndReleaseOnTheSameButtonClicksItOnce) {
    Canvas* canvas = AddCanvas();
    AddButton("Play", canvas->transform(), SquareAt({0.5f, 0.5f}, 200));

    Down(kCentre);
    Move(kCentre + Vec2(60, 0));   // still on the button
    Move(kCentre + Vec2(400, 0));  // off it and back before the release
    Move(kCentre);
    // Leaving and returning while held neither clicks nor cancels; the click waits for the
    // release.
    EXPECT_TRUE(clicks.empty());
    Up();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // Idle frames after the release must not repeat the click.
    world.Frames(3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerRouting, APressOnOneButtonAndAReleaseOnAnotherClicksNeither) {
    Canvas* canvas = AddCanvas();
    AddButton("Left", canvas->transform(), SquareAt({0.25f, 0.5f}, 200));
    AddButton("Right", canvas->transform(), SquareAt({0.75f, 0.5f}, 200));

    // The buttons are centred at 0.25 × 1080 = 270 and 0.75 × 1080 = 810 and reach 100 to either
    // side, so x 540 further down touches neither.
    Tap(Vec2(270, 960), Vec2(810, 960));
    Tap(Vec2(810, 960), Vec2(270, 960));
    Tap(Vec2(810, 960), Vec2(540, 960));  // released between them
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRouting, ADownAndUpWithinOneFrameStillClick) {
    Canvas* canvas = AddCanvas();
    AddButton("Play", canvas->transform(), SquareAt({0.5f, 0.5f}, 200));
    // The events are queued by hand because Down and Up run a frame each, which would put the
    // press and the release in different frames. The queue order matters: down comes first, and
    // both are handled by the single frame below.
    InputEvent down;
    down.type = InputEvent::Type::PointerDown;
    down.position = kCentre;
    InputEvent up;
    up.type = InputEvent::Type::PointerUp;
    world.QueueInput(down);
    world.QueueInput(up);
    world.Frames(1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(PointerRouting, TheLaterSiblingIsOnTopAndTakesThePress) {
    Canvas* canvas = AddCanvas();
    // Reaches 150 from the centre while the other button reaches 100, so a tap 120 to the right
    // hits this one alone.
    Button* under = AddButton("Under", canvas->transform(), SquareAt({0.5f, 0.5f}, 300));
    AddButton("Over", canvas->transform(), SquareAt({0.5f, 0.5f}, 200));

    Tap(kCentre, kCentre);
    Tap(kCentre + Vec2(120, 0), kCentre + Vec2(120, 0));  // only the larger one is there
    // Reordering the siblings changes which button is hit as well as what is drawn on top, so the
    // same tap now goes to the larger button.
    under->transform()->SetAsLastSibling();
    Tap(kCentre, kCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Under", "Under"}));
}

TEST_F(PointerRouting, ACanvasWithAHigherSortingOrderIsOnTopWhereverItIsInTheScene) {
    Canvas* first = AddCanvas("First", 1);
    // Tap by tap: order 1 beats 0, so A is clicked although its canvas was added first. At −1 it
    // falls behind B. With equal orders the later canvas wins, again B. Once the second canvas is
    // disabled, A is reached.
    AddButton("A", first->transform(), SquareAt({0.5f, 0.5f}, 200));
    Canvas* second = AddCanvas("Second", 0);
    AddButton("B", second->transform(), SquareAt({0.5f, 0.5f}, 200));

    Tap(kCentre, kCentre);
    first->sortingOrder = -1;
    Tap(kCentre, kCentre);
    first->sortingOrder = 0;  // equal orders: the later canvas in the scene is on top
    Tap(kCentre, kCentre);
    second->SetEnabled(false);
    Tap(kCentre, kCentre);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B", "B", "A"}));
    // A disabled canvas drops out of the draw order altogether, which is also why its button no
    // longer takes the tap.
    ASSERT_EQ(world.ui().CanvasesInDrawOrder(), std::vector<Canvas*>{first});
}

TEST_F(PointerRouting, OnlyRaycastTargetsThatBlockRaycastsCatchThePointer) {
    Canvas* canvas = AddCanvas();
    AddButton("Play", canvas->transform(), SquareAt({0.5f, 0.5f}, 200));
    // This image and the ghost below cover the whole canvas and lie above the button. Each lets
    // the pointer through for its own reason: the image is no raycast target, and the ghost's
    // group does not block raycasts.
    auto* decoration = AddElementWith<Image>("Decoration", canvas->transform(), Stretched());
    decoration->raycastTarget = false;
    auto* ghost = AddElementWith<CanvasGroup>("Ghost", canvas->transform(), Stretched());
    ghost->gameObject()->AddComponent<Image>();
    ghost->blocksRaycasts = false;
    Tap(kCentre, kCentre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});

    // An ordinary image over the button takes the press itself; nothing clicks.
    ghost->blocksRaycasts = true;
    // Pressed and released in two calls so that the target can be read in between.
    Down(kCentre);
    EXPECT_EQ(world.ui().PressTarget(), ghost->gameObject());
    Up();
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerRouting, AClickOnALabelInsideAButtonClicksTheButton) {
    Canvas* canvas = AddCanvas();
    Button* button = AddButton("Play", canvas->transform(), SquareAt({0.5f, 0.5f}, 200));
    auto* label = AddElementWith<Text>("Label", button->transform(), Stretched());

    Down(kCentre);
    // The press target is the object that was hit, the label, even though the click is delivered
    // to the button above it in the hierarchy.
    EXPECT_EQ(world.ui().PressTarget(), label->gameObject());
    Up();
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(PointerRouting, ANonInteractableButtonOrCanvasGroupBlocksTheClick) {
    Canvas* canvas = AddCanvas();
    auto* group = AddElementWith<CanvasGroup>("Screen", canvas->transform(), Stretched());
    Button* button = AddButton("Play", group->transform(), SquareAt({0.5f, 0.5f}, 200));

    // Group and button are switched off one at a time, which shows that either is enough to stop
    // the click. The last tap, with both on again, proves that the layout itself was clickable.
    group->interactable = false;
    Tap(kCentre, kCentre);
    group->interactable = true;
    button->interactable = false;
    Tap(kCentre, kCentre);
    EXPECT_TRUE(clicks.empty());
    button->interactable = true;
    Tap(kCentre, kCentre);
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(PointerRouting, AButtonDestroyedOrHiddenDuringThePressIsNotClicked) {
    Canvas* canvas = AddCanvas();
    Button* hidden = AddButton("Hidden", canvas->transform(), SquareAt({0.25f, 0.5f}, 200));
    Button* doomed = AddButton("Doomed", canvas->transform(), SquareAt({0.75f, 0.5f}, 200));

    Down(Vec2(270, 960));
    // Hidden between press and release, so the release is over a button that is no longer active.
    // The second press does the same with a destroyed one.
    hidden->gameObject()->SetActive(false);
    Up();
    Down(Vec2(810, 960));
    world.Destroy(doomed->gameObject());
    Up();
    // Showing the button again does not bring the lost click back; the single entry comes from the
    // new tap.
    hidden->gameObject()->SetActive(true);
    Tap(Vec2(270, 960), Vec2(270, 960));
    EXPECT_EQ(clicks, std::vector<std::string>{"Hidden"});
}

TEST_F(PointerRouting, GameCodeStillSeesTheRawPointerAndWhetherTheUiTookIt) {
    Canvas* canvas = AddCanvas();
    Button* button = AddButton("Play", canvas->transform(), SquareAt({0.5f, 0.5f}, 200));
    UiSystem& ui = world.ui();

    Down(kCentre);
    // The UI taking a press does not hide it from the raw input, so game code has to ask the UI
    // whether the press was on an element.
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(ui.IsPointerOverUi());
    EXPECT_EQ(ui.PressTarget(), button->gameObject());
    Up();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(ui.PressTarget(), button->gameObject());  // still known in the release frame
    // The target outlives the release by no more than its own frame, so code that wants it on
    // release must read it then.
    world.Frames(1);
    EXPECT_EQ(ui.PressTarget(), nullptr);

    Down(Vec2(100, 100));  // on no element
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_FALSE(ui.IsPointerOverUi());
    EXPECT_EQ(ui.PressTarget(), nullptr);
    Up();
}

TEST_F(PointerRouting, HandlersOfTheNearestAncestorHearDownDragUpAndClick) {
    std::vector<std::string> events;
    Canvas* canvas = AddCanvas();
    // The panel has no graphic of its own and covers the 400 × 400 pixels at the bottom left. The
    // icon that fills it takes the hit, and the events reach the handlers on its parent.
    auto* log = AddElementWith<PointerLog>("Panel", canvas->transform(), Pinned({0, 0}, {0, 0}, {0, 0}, {400, 400}));
    log->out = &events;
    AddElementWith<Image>("Icon", log->transform(), Stretched());  // what the pointer actually hits

    Down(Vec2(100, 100));
    Move(Vec2(150, 120));
    world.Frames(1);  // held still: no drag
    Up();
    // The release at (900, 900) is off the panel. It still receives the drag of (700, 700) and the
    // up, because the press began on it, but a click needs the release on it too.
    Tap(Vec2(200, 200), Vec2(900, 900));  // released elsewhere: up, but no click
    EXPECT_EQ(events, (std::vector<std::string>{"Panel down 100,100", "Panel drag 50,20", "Panel up 150,120",
                                                "Panel click 150,120", "Panel down 200,200", "Panel drag 700,700",
                                                "Panel up 900,900"}));
}

} // namespace
} // namespace engine::testing
