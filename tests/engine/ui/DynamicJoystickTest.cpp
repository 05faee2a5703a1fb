// DynamicJoystick: where the base appears, how the axes read from the pointer's offset (range,
// dead zone, axis options, snapping) at different screen sizes, and release; reading it never routes.
#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "UiTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/DynamicJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "support/PrintedName.h"

namespace engine::testing {
namespace {

// Checks an on-screen joystick whose base appears under the pointer. The fixture's Build makes a
// full-screen joystick with a base and a handle, and the tests drive it with Down, Move and Up,
// which run a frame each. A table of offsets and settings is played at two screen sizes to show
// that the axes depend on canvas units and not on pixels. The last tests look at timing and
// routing: components updated before the UI see the current frame's axis, a button on top keeps
// the press, and reading state has no side effect.
class JoystickTest : public UiTest {
protected:
    /// A full-screen joystick with a 200 × 200 base (radius 100 canvas units) and a handle.
    void Build() {
        canvas = AddCanvas();
        joystick = AddElementWith<DynamicJoystick>("Joystick", canvas->transform(), Stretched());
        base = AddElement("Base", joystick->transform(), SquareAt({0.5f, 0.5f}, 200));
        base->gameObject()->AddComponent<Image>();
        knob = AddElement("Handle", base, SquareAt({0.5f, 0.5f}, 80));
        knob->gameObject()->AddComponent<Image>();
        joystick->background = base;
        joystick->handle = knob;
        // Runs once the references are set; after this frame the base is expected to be hidden
        // until a press. Settings that a test changes afterwards apply to its later presses.
        world.Frames(1);
    }
    // Rect's x and y are its bottom-left corner, so half the size is added to reach the middle.
    static Vec2 Centre(const Rect& r) { return Vec2(r.x + r.width / 2, r.y + r.height / 2); }

    Canvas* canvas = nullptr;
    DynamicJoystick* joystick = nullptr;
    RectTransform* base = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(JoystickTest, TheBaseAppearsWhereThePointerGoesDownAndOnlyWhileHeld) {
    Build();
    EXPECT_FALSE(base->gameObject()->activeSelf());
    EXPECT_FALSE(joystick->IsHeld());

    Down(Vec2(300, 400));
    EXPECT_TRUE(joystick->IsHeld());
    EXPECT_TRUE(base->gameObject()->activeInTree());
    Vec2 centre = Centre(base->ScreenRect());
    EXPECT_NEAR(centre.x, 300, 1e-3);
    EXPECT_NEAR(centre.y, 400, 1e-3);
    EXPECT_NEAR(joystick->BaseCenter().x, 300 - 540, 1e-3);  // in the joystick's space, from its centre
    // The base is centred on the press, so the offset starts at zero and the stick does not jump.
    EXPECT_EQ(joystick->Direction(), Vec2(0));

    Move(Vec2(360, 400));
    // 60 units from the press over the radius of 100.
    EXPECT_FLOAT_EQ(joystick->Horizontal(), 0.6f);
    Up();
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_FALSE(base->gameObject()->activeSelf());
    EXPECT_EQ(joystick->Direction(), Vec2(0));
    // The release also puts the handle back in the middle of the base.
    EXPECT_EQ(knob->anchoredPosition, Vec2(0));

    Down(Vec2(800, 1500));  // the next press brings the base there
    centre = Centre(base->ScreenRect());
    EXPECT_NEAR(centre.x, 800, 1e-3);
    EXPECT_NEAR(centre.y, 1500, 1e-3);
}

TEST_F(JoystickTest, TheHandleFollowsThePointerWithinTheHandleRange) {
    Build();
    joystick->handleRange = 0.5f;  // 50 canvas units
    Down(Vec2(300, 400));
    Move(Vec2(330, 440));  // 50 units away: at the edge of the range
    Vec2 at = Centre(knob->ScreenRect());
    EXPECT_NEAR(at.x, 330, 1e-3);
    EXPECT_NEAR(at.y, 440, 1e-3);
    // The offset (300, 400) is shortened to length 50 without turning it, giving (30, 40).
    // Limiting x and y separately would give (50, 50) and change the direction.
    Move(Vec2(300 + 300, 400 + 400));  // 500 units away, same direction: kept at 50
    at = Centre(knob->ScreenRect());
    EXPECT_NEAR(at.x, 330, 1e-3);
    EXPECT_NEAR(at.y, 440, 1e-3);
    // The axes divide the limited offset by the range, not by the full radius: 30 / 50 = 0.6 and
    // 40 / 50 = 0.8.
    EXPECT_NEAR(joystick->Horizontal(), 0.6f, 1e-5);
    EXPECT_NEAR(joystick->Vertical(), 0.8f, 1e-5);
}

// The rows fill these fields by position and leave trailing ones at their defaults, so reordering
// the fields changes the meaning of the table.
struct AxisCase {
    const char* name;
    Vec2 offset;  // canvas units from where the pointer went down
    Vec2 expected;
    // A fraction of the base's radius. At 0.5 the range is 50 units, so an offset of 25 reads 0.5.
    float handleRange = 1;
    // Compared with the reading, not with units: 15 units read 0.15 and fall inside 0.2, giving 0.
    // Past the zone the reading is not rescaled, so 30 units still give 0.3.
    float deadZone = 0;
    AxisOptions axes = AxisOptions::Both;
    // Turns the horizontal reading into −1, 0 or 1. With both axes in use it also depends on the
    // direction: (50, 10) leans sideways and gives 1, while (10, 50) leans upwards and gives 0.
    // With a single axis the sign alone decides, so −5 gives −1 even beside a vertical offset of
    // 40.
    bool snapX = false;
    bool snapY = false;
};

// The base's radius is 100 canvas units, so with handleRange 1 an offset of 100 reads 1.
const AxisCase kAxisCases[] = {
    {"at rest", {0, 0}, {0, 0}},
    {"half range right", {50, 0}, {0.5f, 0}},
    {"part way left and down", {-50, -30}, {-0.5f, -0.3f}},
    {"beyond the range", {300, 0}, {1, 0}},
    {"beyond the range diagonally", {300, 300}, {0.70710677f, 0.70710677f}},
    {"half of a smaller range", {25, 0}, {0.5f, 0}, 0.5f},
    {"beyond a smaller range", {100, 0}, {1, 0}, 0.5f},
    {"inside the dead zone", {15, 0}, {0, 0}, 1, 0.2f},
    {"past the dead zone", {30, 0}, {0.3f, 0}, 1, 0.2f},
    {"horizontal axis only", {30, 60}, {0.3f, 0}, 1, 0, AxisOptions::Horizontal},
    {"vertical axis only", {30, 60}, {0, 0.6f}, 1, 0, AxisOptions::Vertical},
    {"snapped horizontally, mostly sideways", {50, 10}, {1, 0.1f}, 1, 0, AxisOptions::Both, true},
    {"snapped horizontally, mostly upwards", {10, 50}, {0, 0.5f}, 1, 0, AxisOptions::Both, true},
    {"snapped both ways, diagonally", {-40, -40}, {-1, -1}, 1, 0, AxisOptions::Both, true, true},
    {"snapped vertically, mostly sideways", {50, 10}, {0.5f, 0}, 1, 0, AxisOptions::Both, false, true},
    {"snapped on a single axis by its sign", {-5, 40}, {-1, 0}, 1, 0, AxisOptions::Horizontal, true},
    {"snapped inside the dead zone", {10, 0}, {0, 0}, 1, 0.2f, AxisOptions::Both, true},
};

// Holds a copy of the case, so the generated list does not refer back to the table.
struct AxisAtSize {
    AxisCase axis;
    int width, height;  // the screen; the canvas is 1080 × 1920 units either way
};
void PrintTo(const AxisAtSize& c, std::ostream* os) { *os << c.axis.name << " at " << c.width << "x" << c.height; }

class JoystickAxes : public JoystickTest, public ::testing::WithParamInterface<AxisAtSize> {};

TEST_P(JoystickAxes, TheAxesReadThePointerOffsetOverTheHandleRange) {
    const AxisCase& c = GetParam().axis;
    SetScreen(GetParam().width, GetParam().height);
    Build();
    joystick->handleRange = c.handleRange;
    joystick->deadZone = c.deadZone;
    joystick->axisOptions = c.axes;
    joystick->snapX = c.snapX;
    joystick->snapY = c.snapY;
    // Offsets are given in canvas units and the pointer moves in pixels. On the 540 × 960 screen
    // the scale is 0.5, so 50 units become a move of 25 pixels and must read the same as 50 pixels
    // do at full size.
    float scale = canvas->ScaleFactor();
    Vec2 press(200 * scale, 300 * scale);

    Down(press);
    Move(press + c.offset * scale);
    EXPECT_NEAR(joystick->Horizontal(), c.expected.x, 1e-5);
    EXPECT_NEAR(joystick->Vertical(), c.expected.y, 1e-5);
    EXPECT_EQ(joystick->Direction(), Vec2(joystick->Horizontal(), joystick->Vertical()));
    Up();
    EXPECT_EQ(joystick->Direction(), Vec2(0));
}

// Lists every case at both sizes, so the 17 rows become 34 tests.
std::vector<AxisAtSize> AxisCasesAtSizes() {
    std::vector<AxisAtSize> out;
    for (const AxisCase& c : kAxisCases) {
        out.push_back({c, 1080, 1920});
        out.push_back({c, 540, 960});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Cases, JoystickAxes, ::testing::ValuesIn(AxisCasesAtSizes()), PrintedName());

/// Reads the joystick's horizontal axis in its Update, as a game's input component does.
class AxisReader : public Component {
public:
    DynamicJoystick* joystick = nullptr;
    // Lies outside the axis range of −1 to 1, so a reading of 0 proves that Update has run.
    float last = -9;
    void Update() override {
        // Build runs a frame before the test hands over the joystick, so the pointer is still null
        // in the first Update.
        if (joystick) last = joystick->Horizontal();
    }
};

TEST_F(JoystickTest, AComponentUpdatedBeforeTheCanvasReadsThisFramesAxis) {
    auto* reader = world.CreateObject("Reader")->AddComponent<AxisReader>();  // updates before the UI
    Build();
    reader->joystick = joystick;
    Down(Vec2(300, 400));
    EXPECT_EQ(reader->last, 0);
    Move(Vec2(350, 400));
    // 50 of 100 units, seen in the very frame of the move. A reading one frame late would still be
    // 0.
    EXPECT_FLOAT_EQ(reader->last, 0.5f);
    Up();
    EXPECT_EQ(reader->last, 0);
}

TEST_F(JoystickTest, AButtonOverTheJoystickKeepsThePressFromIt) {
    Build();
    // Added after the joystick under the same parent, so it lies on top and takes the press.
    RectTransform* pause = AddElement("Pause", canvas->transform(), SquareAt({0.5f, 0.5f}, 200));
    pause->gameObject()->AddComponent<Image>();
    pause->gameObject()->AddComponent<Button>();

    Down(Vec2(540, 960));
    Move(Vec2(600, 960));
    EXPECT_FALSE(joystick->IsHeld());
    EXPECT_EQ(joystick->Horizontal(), 0);
    Up();
}

TEST_F(JoystickTest, ReadingTheJoystickOrTheUiNeverRoutesThePointer) {
    Build();
    // A new frame whose input state says the pointer went down, without the input step that routes it.
    world.time().frameCount += 1;
    // Written straight into the input state and not queued, so the only thing that could route
    // this press is one of the reads below.
    world.input().pointerDown = world.input().pointerHeld = true;
    world.input().pointerPosition = Vec2(300, 400);
    const std::vector<std::pair<const char*, std::function<void()>>> reads{
        {"Horizontal", [&] { joystick->Horizontal(); }},
        {"Vertical", [&] { joystick->Vertical(); }},
        {"Direction", [&] { joystick->Direction(); }},
        {"IsHeld", [&] { joystick->IsHeld(); }},
        {"IsPointerOverUi", [&] { world.ui().IsPointerOverUi(); }},
        {"PressTarget", [&] { world.ui().PressTarget(); }},
    };
    // The state is checked after every read, and the name in the message tells which one caused a
    // routing.
    for (const auto& [name, read] : reads) {
        read();
        EXPECT_FALSE(joystick->IsHeld()) << name;
        EXPECT_FALSE(base->gameObject()->activeSelf()) << name;
        EXPECT_EQ(world.ui().PressTarget(), nullptr) << name;
    }
}

TEST_F(JoystickTest, APressIsRoutedBeforeTheFirstUpdateOfItsFrame) {
    // Updated before the canvas and the joystick: it sees the press only if routing came first.
    class BaseWatcher : public Component {
    public:
        // Stays unset during the frame that Build runs, so nothing is recorded until the test
        // assigns it.
        Ref<RectTransform> base;
        std::vector<bool> shown;
        void Update() override {
            if (base) shown.push_back(base->gameObject()->activeInTree());
        }
    };
    auto* watcher = world.CreateObject("Watcher")->AddComponent<BaseWatcher>();
    Build();
    watcher->base = base;
    Down(Vec2(300, 400));
    Up();
    // One entry for the press frame and one for the release frame. If routing came after the
    // updates, the watcher would lag by a frame and record false, true.
    EXPECT_EQ(watcher->shown, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace engine::testing
