// The joystick controller: the horizontal axis every frame while the pointer is held (0 at rest,
// snapped with the joystick's x snapping), and one release signal.
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/DynamicJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/player/JoystickController.h"
#include "support/TestWorld.h"

namespace {

using engine::Vec2;

// A joystick over the whole screen that records what its controller signals. The handlers capture
// `this`, so a Pad must stay where it was built while frames run.
struct Pad {
    explicit Pad(engine::testing::TestWorld& world, bool snapX) : world(world) {
        engine::GameObject* canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* area = world.CreateObject("Joystick", canvasObject->transform());
        auto* rect = area->AddComponent<engine::RectTransform>();
        rect->anchorMin = Vec2(0, 0);
        rect->anchorMax = Vec2(1, 1);
        rect->sizeDelta = Vec2(0, 0);
        joystick = area->AddComponent<engine::DynamicJoystick>();
        joystick->snapX = snapX;
        engine::GameObject* baseObject = world.CreateObject("Base", area->transform());
        auto* base = baseObject->AddComponent<engine::RectTransform>();
        base->sizeDelta = Vec2(200, 200);
        baseObject->AddComponent<engine::Image>();
        joystick->background = base;
        controller = area->AddComponent<Sources::JoystickController>();
        controller->OnMouseDown.Subscribe([this](float x) { axes.push_back(x); });
        controller->OnMouseUp.Subscribe([this] { ++releases; });
        // This frame runs with no pointer down, so it adds nothing to `axes`; the first entry
        // comes from the press.
        world.Frames(1);
    }
    // Runs exactly one frame per event, so each Send made while the pointer is held adds one axis
    // entry.
    void Send(engine::InputEvent::Type type, Vec2 screen) {
        engine::InputEvent event;
        event.type = type;
        event.position = screen;
        world.QueueInput(event);
        world.Frames(1);
    }
    engine::testing::TestWorld& world;
    engine::DynamicJoystick* joystick;
    Sources::JoystickController* controller;
    std::vector<float> axes;
    int releases = 0;
};

TEST(JoystickController, HoldingWithoutDraggingReportsZeroEveryFrameAndTheReleaseOnce) {
    engine::testing::TestWorld world;
    Pad pad(world, false);
    pad.Send(engine::InputEvent::Type::PointerDown, Vec2(540, 900));
    pad.world.Frames(2);
    pad.Send(engine::InputEvent::Type::PointerMove, Vec2(590, 900));  // half the base's radius to the right
    pad.Send(engine::InputEvent::Type::PointerUp, Vec2(590, 900));
    // These frames after the release would expose a repeated release signal or an axis still being
    // reported.
    pad.world.Frames(2);
    // The press frame and the two idle frames give three zeros. The 50-pixel drag over a radius of
    // 100 gives 0.5, and the release frame adds no value.
    EXPECT_EQ(pad.axes, (std::vector<float>{0, 0, 0, 0.5f}));
    EXPECT_EQ(pad.releases, 1);
}

TEST(JoystickController, WithSnappingAnyDeflectionIsReportedAsAWholeStep) {
    engine::testing::TestWorld world;
    Pad pad(world, true);
    pad.Send(engine::InputEvent::Type::PointerDown, Vec2(540, 900));
    pad.Send(engine::InputEvent::Type::PointerMove, Vec2(560, 900));
    pad.Send(engine::InputEvent::Type::PointerMove, Vec2(500, 900));
    // Deflection counts from the press at 540, not from the last move: 560 is 0.2 to the right and
    // becomes 1, while 500 is 0.4 to the left and becomes -1.
    EXPECT_EQ(pad.axes, (std::vector<float>{0, 1, -1}));
}

} // namespace
