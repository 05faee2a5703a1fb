// The swipe that throws: its force from the finger's travel and the swipe's duration, the body it
// pushes, and the touch that the pointer stands in for where there is no touch screen.
#include "game/throwmode/ThrowingSwipe.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/app/World.h"
#include "game/throwmode/Input.h"
#include "game/throwmode/SimulateTouchWithMouse.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace {

using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;
using Sources::Utils::InputWrapper::Input;
using Sources::Utils::InputWrapper::SimulateTouchWithMouse;
using Sources::Utils::InputWrapper::TouchPhase;

class Pointer : public ::testing::Test {
protected:
    Pointer() { SimulateTouchWithMouse::ResetStatics(); }
    ~Pointer() override { SimulateTouchWithMouse::ResetStatics(); }
    /// Runs a frame after these pointer events ("down", "move", "up" at x, y).
    void Frame(std::vector<InputEvent> events = {}) {
        for (const InputEvent& e : events) world.QueueInput(e);
        world.Frames(1);
    }
    static InputEvent Down(Vec2 p) { return {.type = InputEvent::Type::PointerDown, .position = p}; }
    static InputEvent Move(Vec2 p) { return {.type = InputEvent::Type::PointerMove, .position = p}; }
    static InputEvent Up() { return {.type = InputEvent::Type::PointerUp}; }
    /// The phase of the pointer's touch now, or none.
    static std::optional<TouchPhase> Phase() {
        // Touch 0 is read only after the count shows that there is one.
        if (Input::touchCount() == 0) return std::nullopt;
        return Input::GetTouch(0).phase;
    }

    engine::testing::TestWorld world{0.05};
};

TEST_F(Pointer, WithoutATouchScreenThePointerIsOneTouchThatBeginsHoldsMovesAndEnds) {
    ASSERT_FALSE(Input::touchSupported());
    EXPECT_EQ(Phase(), std::nullopt);
    Frame({Down({100, 100})});
    EXPECT_EQ(Phase(), TouchPhase::Began);
    Frame();
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    // The finger shifts 0.05 on each axis, about 0.07 pixel in all, so the phase stays Stationary.
    Frame({Move({100.05f, 100.05f})});  // less than 0.1 pixel
    EXPECT_EQ(Phase(), TouchPhase::Stationary);
    Frame({Move({100.2f, 100.05f})});
    EXPECT_EQ(Phase(), TouchPhase::Moved);
    // The delta runs from x = 100.05 to 100.2. The small move before was not reported as Moved,
    // yet it did update the position the next delta is measured from; otherwise this would be 0.2.
    EXPECT_TRUE(engine::testing::VecNear(Vec3(Input::GetTouch(0).deltaPosition, 0), Vec3(0.15f, 0, 0), 1e-3f));
    Frame({Move({160, 120})});
    auto touch = Input::GetTouch(3);  // any index: the one touch
    EXPECT_EQ(touch.position, Vec2(160, 120));
    EXPECT_EQ(touch.fingerId, 0);
    EXPECT_EQ(touch.tapCount, 1);
    EXPECT_FLOAT_EQ(touch.deltaTime, 0.05f);
    EXPECT_EQ(touch.type, Sources::Utils::InputWrapper::TouchType::Indirect);
    Frame({Up()});
    // The ended touch stays listed for this one frame, so a reader can see the Ended phase, and is
    // gone in the next.
    EXPECT_EQ(Phase(), TouchPhase::Ended);
    EXPECT_EQ(Input::touches().size(), 1u);
    Frame();
    EXPECT_EQ(Phase(), std::nullopt);
    EXPECT_TRUE(Input::touches().empty());
}

TEST_F(Pointer, ButtonsAreKeysByNameAndMouseButtonZeroIsThePointer) {
    Frame({{.type = InputEvent::Type::KeyDown, .key = engine::KeyCode::Space}, Down({5, 5})});
    EXPECT_TRUE(Input::GetButtonDown("Space"));
    EXPECT_TRUE(Input::GetButton("Space"));
    // No key is called Fire1, and an unknown name reads as not pressed.
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    Frame({{.type = InputEvent::Type::KeyUp, .key = engine::KeyCode::Space}, Up()});
    EXPECT_TRUE(Input::GetButtonUp("Space"));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(Pointer, OnATouchScreenTheFingersComeStraightFromThePlatform) {
    // With touch support on, the pointer press queued below yields no touch, so the count is 2 and
    // not 3.
    world.input().touchSupported = true;
    Frame({Down({1, 1}), {.type = InputEvent::Type::TouchDown, .position = {300, 400}, .finger = 2},
           {.type = InputEvent::Type::TouchDown, .position = {10, 20}, .finger = 5}});
    ASSERT_EQ(Input::touchCount(), 2);
    // The index is the place in the list, while fingerId keeps the platform's own number: index 1
    // holds finger 5.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(300, 400));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame({{.type = InputEvent::Type::TouchUp, .finger = 2}});
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
}

// Adds a swipe component to the pointer fixture and records each force it raises, so that a
// missing swipe shows as an empty list and a repeated one as an extra entry.
class Swipe : public Pointer {
protected:
    Swipe() {
        swipe = world.CreateObject("Swipe")->AddComponent<Sources::ThrowingSwipe>();
        swipe->OnSwipeEvent.Subscribe([this](Vec3 f) { forces.push_back(f); });
    }
    /// Presses at `from`, moves to `to` over the following frames and releases after `frames`
    /// frames of 0.05 s.
    void Drag(Vec2 from, Vec2 to, int frames) {
        // The press takes one frame and the release comes exactly `frames` frames later, so 8
        // frames last 0.4 s. The last move shares its frame with the release, so the full travel
        // must still be counted.
        Frame({Down(from)});
        for (int i = 1; i < frames; ++i) Frame({Move(from + (to - from) * (static_cast<float>(i) / frames))});
        Frame({Move(to), Up()});
    }
    Sources::ThrowingSwipe* swipe = nullptr;
    std::vector<Vec3> forces;
};

TEST_F(Swipe, TheForceFollowsTheFingersTravelSidewaysAndUpAndGrowsForwardWithTheSwipesDuration) {
    struct Case {
        Vec2 from, to;
        int frames;
        Vec3 perAxis, force;
    };
    // Travel is scaled by x and y, and duration by z. In the second case the finger goes (-200,
    // 200) in 2 × 0.05 = 0.1 s, giving -200 × 0.5 = -100, 200 × 0.01 = 2 and 0.1 × 20 = 2. A
    // downward swipe keeps its negative sign.
    for (Case c : {Case{{500, 200}, {500, 900}, 8, {1, 1, 1}, {0, 700, 0.4f}},
                   Case{{600, 300}, {400, 500}, 2, {0.5f, 0.01f, 20}, {-100, 2, 2}},
                   Case{{500, 900}, {500, 200}, 4, {1, 1, 1}, {0, -700, 0.2f}}}) {
        SCOPED_TRACE(c.frames);
        // One swipe component serves all the cases, so earlier forces must go before the next is
        // counted.
        forces.clear();
        swipe->SetForceForEachAxis(c.perAxis);
        Drag(c.from, c.to, c.frames);
        ASSERT_EQ(forces.size(), 1u);
        EXPECT_TRUE(engine::testing::VecNear(forces[0], c.force, 1e-3f));
    }
}

TEST_F(Swipe, ABoundBodyIsPushedByTheForceOverTheNextPhysicsStep) {
    auto* ball = world.CreateObject("Ball")->AddComponent<engine::Rigidbody>();
    ball->useGravity = false;
    ball->mass = 2;
    swipe->Bind(ball);
    swipe->SetForceForEachAxis({0.1f, 0.1f, 10});
    Drag({500, 200}, {500, 900}, 8);  // force (0, 70, 4)
    // The force raised on release acts in a following physics step, hence one more frame.
    world.Frames(1);
    // The push is a continuous force and not an impulse: velocity is force / mass × step, here (0,
    // 35, 2) times the fixed step. Gravity is off so that it adds nothing to y.
    EXPECT_TRUE(engine::testing::VecNear(ball->velocity(), Vec3(0, 70, 4) / 2.0f * world.time().fixedDeltaTime, 1e-3f));
}

TEST_F(Swipe, ASwipeNeedsABeginningWhileItIsOnAndIsDroppedWhenItGoesOff) {
    swipe->SetEnabled(false);
    Frame({Down({500, 200})});
    // The touch's Began phase has already passed when the component comes on, so the move and
    // release that follow have no start to measure from.
    swipe->SetEnabled(true);
    Frame({Move({500, 900})});
    Frame({Up()});
    EXPECT_TRUE(forces.empty()) << "it never saw the finger begin";

    Frame({Down({500, 200})});
    // Going off and on within one frame is enough to lose the recorded start, although the finger
    // is still down.
    swipe->SetEnabled(false);
    swipe->SetEnabled(true);
    Frame({Up()});
    EXPECT_TRUE(forces.empty()) << "the swipe under way was dropped";
}

} // namespace
