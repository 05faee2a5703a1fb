// The input step: queued backend events become this frame's pointer, touch and key state.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/app/Input.h"
#include "engine/app/World.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// An event made without coordinates carries (0, 0); the releases below rely on the input step
// ignoring that position.
InputEvent Pointer(InputEvent::Type type, float x = 0, float y = 0) { return {.type = type, .position = {x, y}}; }
InputEvent Key(InputEvent::Type type, KeyCode key) { return {.type = type, .key = key}; }

TEST(InputStep, APressHeldOverFramesReportsDownOnceThenHeldThenUpOnce) {
    TestWorld world;
    struct Frame {
        bool down, held, up;
    };
    std::vector<Frame> seen;
    // Takes one sample of the pointer's state. It is called after each world.Frames(1), since
    // queued events do not show in Input until a frame has processed them.
    auto look = [&] { seen.push_back({Input::GetPointerDown(), Input::GetPointer(), Input::GetPointerUp()}); };

    world.QueueInput(Pointer(InputEvent::Type::PointerDown, 540, 1500));
    world.Frames(1);
    look();
    world.QueueInput(Pointer(InputEvent::Type::PointerMove, 700, 1500));
    world.Frames(1);
    look();
    EXPECT_EQ(Input::pointerPosition(), Vec2(700, 1500));
    // This release carries (0, 0), yet the pointer must still read (700, 1500) at the end.
    world.QueueInput(Pointer(InputEvent::Type::PointerUp));
    world.Frames(1);
    look();
    // A frame without events: the release from the frame before must have cleared by itself.
    world.Frames(1);
    look();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_TRUE(!seen[1].down && seen[1].held && !seen[1].up);
    EXPECT_TRUE(!seen[2].down && !seen[2].held && seen[2].up);
    EXPECT_TRUE(!seen[3].down && !seen[3].held && !seen[3].up);
    EXPECT_EQ(Input::pointerPosition(), Vec2(700, 1500));  // release keeps the last position
}

TEST(InputStep, ATapWithinOneFrameIsBothPressedAndReleased) {
    TestWorld world;
    world.QueueInput(Pointer(InputEvent::Type::PointerDown, 10, 20));
    // Both events land in the same frame. Down and up are each reported for that frame, while held
    // shows the state after the last event, so a quick tap is not lost to code that looks for the
    // press.
    world.QueueInput(Pointer(InputEvent::Type::PointerUp));
    world.Frames(1);
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST(InputStep, KeysPressedThisFrameAndHeldKeys) {
    TestWorld world;
    // The arrow is pressed and released within one frame, so it counts as pressed this frame but
    // not as held. Escape stays down and counts as both.
    world.QueueInput(Key(InputEvent::Type::KeyDown, KeyCode::RightArrow));
    world.QueueInput(Key(InputEvent::Type::KeyUp, KeyCode::RightArrow));
    world.QueueInput(Key(InputEvent::Type::KeyDown, KeyCode::Escape));
    world.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::RightArrow));
    EXPECT_FALSE(Input::GetKey(KeyCode::RightArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    // With no new events the pressed flag lasts one frame, while the held state remains until a
    // key-up arrives.
    world.Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
}

TEST(InputStep, TouchesBeginMoveAndEndAcrossFrames) {
    TestWorld world;
    world.QueueInput({.type = InputEvent::Type::TouchDown, .position = {1, 1}, .finger = 1});
    world.QueueInput({.type = InputEvent::Type::TouchDown, .position = {2, 2}, .finger = 2});
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    // GetTouch takes a position in the list, not a finger number: index 1 is finger 2 here.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    world.QueueInput({.type = InputEvent::Type::TouchMove, .position = {5, 5}, .finger = 2});
    world.QueueInput({.type = InputEvent::Type::TouchUp, .finger = 1});
    world.Frames(1);
    // A lifted finger keeps its place for the frame in which it ends, so game code can see the
    // Ended phase and finger 2 is still at index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(5, 5));
    // The ended touch is now removed and finger 2 moves from index 1 to index 0. An index
    // therefore does not identify a finger across frames.
    world.Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST(InputStep, KeyNamesRoundTrip) {
    for (KeyCode key : {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Escape, KeyCode::BackQuote, KeyCode::Z, KeyCode::Alpha9})
        EXPECT_EQ(KeyFromName(KeyName(key)), key);
    // An unknown name gives KeyCode::None and does not throw, so callers have to check for it.
    EXPECT_EQ(KeyFromName("Nope"), KeyCode::None);
}

TEST(ApplicationQuit, QuitAsksForTheQuitNotificationAtTheNextFrameOnce) {
    TestWorld world;
    int quits = 0;
    Application::quitting().Subscribe([&] { ++quits; });
    // Quit only records the request. Subscribers are not called from inside it, which is why the
    // count is still 0 on the next line.
    Application::Quit();
    EXPECT_EQ(quits, 0);
    // Two frames, so that a notification repeated in the second one would raise the count to 2.
    world.Frames(2);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(world.QuitDelivered());
}

} // namespace
} // namespace engine::testing
