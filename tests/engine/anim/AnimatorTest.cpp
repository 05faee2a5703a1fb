/*
 * Checks how an animator plays its controller: entering states, taking transitions, raising events
 * and applying tracks. A test writes a controller as JSON through the fixture's Make, changes
 * parameters or calls Play, runs a counted number of frames and compares the state and the time
 * spent in it. Parameter changes wait for the next frame, while Play and Rebind act at once. In a
 * frame the transitions are looked at first and the time is added afterwards, so a state entered
 * through a transition already shows one frame of time. Many of the frame counts below rest on
 * that order.
 */
#include "engine/anim/Animator.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataTestComponents.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::TestWorld;

// Frames of 1/16 s keep every sum of deltas exact.
constexpr double kFrame = 0.0625;

// A runner: Idle ⇄ Run on "Running", Run → Jump on "Jump", Jump → Run once played through, a
// "show" trigger from any state, and "show" back to Idle at its end.
const char* const kRunner = R"({
  "parameters": [
    {"name": "Running", "type": "bool"},
    {"name": "Jump", "type": "bool"},
    {"name": "show", "type": "trigger"},
    {"name": "Lives", "type": "int", "default": 3}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Run", "length": 0.5, "loop": true},
    {"name": "Idle", "length": 2.0, "loop": true},
    {"name": "Jump", "length": 0.75},
    {"name": "show", "length": 0.5}
  ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "Running", "equals": true}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Running", "equals": false}]},
    {"from": "Run", "to": "Jump", "conditions": [{"parameter": "Jump", "equals": true}]},
    {"from": "Jump", "to": "Run", "exitTime": 1.0},
    {"from": "Any", "to": "show", "conditions": [{"parameter": "show"}]},
    {"from": "show", "to": "Idle", "exitTime": 1.0}
  ]
})";

// Stands on an object as an event receiver and keeps the function names in the order they arrive,
// so tests can check order and repetition as well as arrival.
class EventRecorder : public Component, public AnimationEventReceiver {
public:
    void OnAnimationEvent(const std::string& function) override { calls.push_back(function); }
    std::vector<std::string> calls;
};

// Gives each test its own content folder and a world that steps by kFrame. Controllers go through
// real files, so loading is part of what is tested.
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : world(kFrame) { world.app().contentPath = content.Path(); }

    /// A live animator on a new object running the controller written from json.
    Animator* Make(const std::string& json, GameObject* object = nullptr) {
        // The number makes a new path for each call. Animators with the same content path share a
        // controller, so reusing a name could hand a test the controller of an earlier call.
        const std::string path = "animators/Controller" + std::to_string(++_files);
        content.Write(path + ".json", json);
        if (!object) object = world.CreateObject("Runner");
        auto* animator = object->AddComponent<Animator>();
        // Takes effect without a frame: the animator is in its default state as soon as Make
        // returns.
        animator->SetController(path);
        return animator;
    }

    // Declared before the world so that it is destroyed after it; the folder outlives whatever the
    // world still holds.
    TempFolder content;
    TestWorld world;

private:
    // Raised before use, so a test's first file is Controller1. The test of a failed load relies
    // on that name.
    int _files = 0;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndReportsItsLength) {
    Animator* animator = Make(kRunner);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 2.0f);
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    // Four frames of 0.0625 s make 0.25 s, which is 0.125 of Idle's length of 2 s.
    world.Frames(4);
    EXPECT_DOUBLE_EQ(animator->stateTime(), 0.25);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.125f);

    // Without "defaultState" the first state is the default.
    Animator* firstState = Make(R"({"states": [{"name": "A", "length": 0.3}, {"name": "B", "length": 1}]})");
    EXPECT_EQ(firstState->CurrentStateName(), "A");
    EXPECT_FLOAT_EQ(firstState->GetCurrentStateLength(), 0.3f);
}

TEST_F(AnimatorTest, ABoolFlagDrivesATransitionAndBack) {
    Animator* animator = Make(kRunner);
    world.Frames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));

    animator->SetBool("Running", true);
    EXPECT_TRUE(animator->GetBool("Running"));
    // Setting the flag only stores it. The transition is taken when the next frame is run.
    world.Frames(1);
    EXPECT_TRUE(animator->IsInState("Run"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.5f);
    // Ten frames are 0.625 s, more than Run's length of 0.5 s, so this also covers the wrap of a
    // looping state.
    world.Frames(10);
    EXPECT_TRUE(animator->IsInState("Run"));  // the flag holds it there, looping

    animator->SetBool("Running", false);
    world.Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_DOUBLE_EQ(animator->stateTime(), kFrame);  // entered at 0, then one frame played
}

TEST_F(AnimatorTest, ATriggerTakesOneTransitionAndIsConsumed) {
    Animator* animator = Make(kRunner);
    animator->SetTrigger("show");
    world.Frames(1);
    EXPECT_TRUE(animator->IsInState("show"));
    world.Frames(3);
    EXPECT_TRUE(animator->IsInState("show"));
    // One frame on entering plus three more. Had the trigger stayed set, or "Any" re-entered the
    // running state, the time would be shorter.
    EXPECT_DOUBLE_EQ(animator->stateTime(), 4 * kFrame);  // not restarted: the trigger was used up
    // Four of the five frames bring the time to 0.5 s, the full length; the fifth takes the exit
    // transition.
    world.Frames(5);  // show (8 frames long) ends, back to Idle, and stays there
    EXPECT_TRUE(animator->IsInState("Idle"));
    world.Frames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

// A trigger is not dropped at the end of a frame in which nothing used it. Both cases go through
// the same steps and differ only in whether ResetTrigger takes the waiting trigger back.
TEST_F(AnimatorTest, ATriggerSetWhereNoTransitionTakesItWaitsUntilOneDoesOrItIsReset) {
    struct Case {
        const char* name;
        bool reset;
        const char* stateAfterShow;
    };
    for (const Case& c : {Case{"kept", false, "show"}, Case{"reset", true, "Idle"}}) {
        Animator* animator = Make(kRunner);
        animator->Play("show");
        world.Frames(2);
        animator->SetTrigger("show");  // "Any" does not re-enter the state it is in
        if (c.reset) animator->ResetTrigger("show");
        // With the two frames before, this makes eight, exactly the length of "show". The state
        // has played through but is left only on the next frame.
        world.Frames(6);
        EXPECT_TRUE(animator->IsInState("show")) << c.name;
        EXPECT_DOUBLE_EQ(animator->stateTime(), 0.5) << c.name;
        world.Frames(1);
        EXPECT_TRUE(animator->IsInState("Idle")) << c.name;
        // Now in Idle, the "Any" transition is open again. A trigger that was kept fires here and
        // brings "show" back; one that was reset leaves Idle alone.
        world.Frames(1);
        EXPECT_EQ(animator->CurrentStateName(), c.stateAfterShow) << c.name;
    }
}

TEST_F(AnimatorTest, AnExitTimeTransitionWaitsForTheStateToPlayThrough) {
    Animator* animator = Make(kRunner);
    // Keeps Run from having a way to Idle open once Jump hands over to it.
    animator->SetBool("Running", true);
    animator->Play("Jump");  // 0.75 s: twelve frames
    // After twelve frames the time equals the length, yet the state is still Jump, because the
    // exit time was tested before the twelfth frame was added. The thirteenth frame finds it
    // reached.
    world.Frames(12);
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    world.Frames(1);
    EXPECT_TRUE(animator->IsInState("Run"));
}

// Play needs no transition between the two states and no frame to take effect. Calling it for the
// state already playing sets its time back to 0, unlike a transition from "Any", which does not
// re-enter by default.
TEST_F(AnimatorTest, PlayEntersTheNamedStateAtOnceAndRestartsTheCurrentOne) {
    Animator* animator = Make(kRunner);
    world.Frames(3);
    animator->Play("Jump");
    EXPECT_TRUE(animator->IsInState("Jump"));
    EXPECT_EQ(animator->stateTime(), 0.0);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateLength(), 0.75f);
    world.Frames(2);
    EXPECT_DOUBLE_EQ(animator->stateTime(), 2 * kFrame);
    animator->Play("Jump");
    EXPECT_EQ(animator->stateTime(), 0.0);
}

TEST_F(AnimatorTest, RebindRestoresTheDefaultStateAndParameters) {
    Animator* animator = Make(kRunner);
    animator->SetBool("Running", true);
    animator->SetInteger("Lives", 1);
    world.Frames(5);
    ASSERT_TRUE(animator->IsInState("Run"));
    // Set after the last frame, so the trigger is still waiting when Rebind comes.
    animator->SetTrigger("show");

    animator->Rebind();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->stateTime(), 0.0);
    EXPECT_FALSE(animator->GetBool("Running"));
    // Back to the 3 the controller file gives as the default, not to 0.
    EXPECT_EQ(animator->GetInteger("Lives"), 3);
    // Triggers cannot be seen directly here, so a frame is run: a leftover trigger would now lead
    // to "show" and a leftover flag to Run.
    world.Frames(1);
    EXPECT_TRUE(animator->IsInState("Idle"));  // neither the flag nor the trigger survived
}

// The time scale belongs to the world and the update mode to the animator, so with the scale at 0
// the two modes must part ways over the same number of frames.
TEST_F(AnimatorTest, UnscaledTimeModeRunsWhileTheTimeScaleIsZeroAndNormalModeWaits) {
    struct Case {
        AnimatorUpdateMode mode;
        double timeAfterSix;   // seconds into "show" after six frames
        const char* stateAfterTen;
        double timeAfterTen;
    };
    // For the unscaled case, eight of the ten frames play "show" to its end, the ninth enters Idle
    // and adds one frame, and the tenth adds the second.
    const std::vector<Case> cases = {
        {AnimatorUpdateMode::Normal, 0.0, "show", 0.0},
        {AnimatorUpdateMode::UnscaledTime, 6 * kFrame, "Idle", 2 * kFrame},  // show is 8 frames long
    };
    for (const Case& c : cases) {
        const int mode = static_cast<int>(c.mode);
        Animator* animator = Make(kRunner);
        animator->updateMode = c.mode;
        world.time().timeScale = 0;
        animator->Play("show");
        world.Frames(6);
        EXPECT_DOUBLE_EQ(animator->stateTime(), c.timeAfterSix) << mode;
        world.Frames(4);
        EXPECT_EQ(animator->CurrentStateName(), c.stateAfterTen) << mode;
        EXPECT_DOUBLE_EQ(animator->stateTime(), c.timeAfterTen) << mode;
        // All cases share the world, so the scale is put back before the next animator is made.
        world.time().timeScale = 1;
    }
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvance) {
    Animator* animator = Make(kRunner);
    world.Frames(2);
    animator->SetEnabled(false);
    // Parameters can still be set while the animator is off. The value is kept, and the first
    // frame after enabling acts on it.
    animator->SetBool("Running", true);
    world.Frames(5);
    EXPECT_TRUE(animator->IsInState("Idle"));
    // The two frames from before the switch-off remain: the state's time is held, not reset.
    EXPECT_DOUBLE_EQ(animator->stateTime(), 2 * kFrame);
    animator->SetEnabled(true);
    world.Frames(1);
    EXPECT_TRUE(animator->IsInState("Run"));
}

// Pulse lists its later event first, so the expected order below also depends on the events being
// sorted by time.
const char* const kEvents = R"({
  "states": [
    {"name": "Idle", "length": 1},
    {"name": "hide", "length": 0.5, "events": [{"time": 0.25, "function": "AnimationEventComplete"}]},
    {"name": "Pulse", "length": 0.25, "loop": true,
     "events": [{"time": 0.125, "function": "Beat"}, {"time": 0, "function": "Begin"}]}
  ]
})";

// The recorders on the object and on its child show who is told, and the subscription to
// animationEvent must get the same names in the same order as the receiver.
TEST_F(AnimatorTest, AnAnimationEventReachesTheReceiversOfItsObjectOncePerPass) {
    GameObject* object = world.CreateObject("Window");
    auto* recorder = object->AddComponent<EventRecorder>();
    GameObject* child = world.CreateObject("Child", object->transform());
    auto* childRecorder = child->AddComponent<EventRecorder>();
    Animator* animator = Make(kEvents, object);
    std::vector<std::string> raised;
    animator->animationEvent.Subscribe([&](const std::string& f) { raised.push_back(f); });

    // The event lies at 0.25 s. Three frames end at 0.1875 s, just short of it, and the fourth
    // lands on it exactly, so an event on a frame's end belongs to that frame.
    animator->Play("hide");
    world.Frames(3);  // 0.1875 s
    EXPECT_TRUE(recorder->calls.empty());
    world.Frames(1);  // 0.25 s: on the event
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"AnimationEventComplete"});
    world.Frames(10);  // past the end: a state that does not loop passes its events once
    EXPECT_EQ(recorder->calls.size(), 1u);

    recorder->calls.clear();
    raised.clear();
    animator->Play("Pulse");
    // Sixteen frames are exactly 1 s. Begin comes at 0, 0.25, 0.5, 0.75 and 1, and Beat 0.125 s
    // after each of the first four, which makes nine calls.
    world.Frames(16);  // four passes of 0.25 s, ending on the fifth pass's start
    const std::vector<std::string> expected = {"Begin", "Beat", "Begin", "Beat", "Begin", "Beat", "Begin", "Beat", "Begin"};
    EXPECT_EQ(recorder->calls, expected);
    EXPECT_EQ(raised, expected);
    EXPECT_TRUE(childRecorder->calls.empty());  // only the animator's own object hears them
}

// Both events are due in the same frame, and the first one's receiver changes the state while they
// are being raised. The animator must notice and drop the rest, or "Second" would arrive from a
// state that has been left.
TEST_F(AnimatorTest, AReceiverThatSwitchesStateStopsTheOldStatesEvents) {
    class Switcher : public Component, public AnimationEventReceiver {
    public:
        void OnAnimationEvent(const std::string& function) override {
            calls.push_back(function);
            // Calls back into the animator in the middle of raising its events.
            if (function == "First") GetComponent<Animator>()->Play("Idle");
        }
        std::vector<std::string> calls;
    };
    GameObject* object = world.CreateObject("Window");
    auto* switcher = object->AddComponent<Switcher>();
    Animator* animator = Make(R"({"states": [{"name": "Idle", "length": 1},
        {"name": "Both", "length": 1, "events": [{"time": 0, "function": "First"}, {"time": 0, "function": "Second"}]}]})",
                              object);
    animator->Play("Both");
    world.Frames(1);
    EXPECT_EQ(switcher->calls, std::vector<std::string>{"First"});
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, AnEventCallsTheMethodItNamesOnTheObjectItsPathNames) {
    // Entering "Take" calls Ring on the hand's own bell and Chime on the sound below it; a path
    // that names nothing warns once and the other events still fire.
    GameObject* hand = world.CreateObject("Hand");
    // The inner call makes "Sounds" under the hand and the outer one "Snatch" under that, giving
    // the path "Sounds/Snatch" as seen from the animator's object.
    GameObject* sound = world.CreateObject("Snatch", world.CreateObject("Sounds", hand->transform())->transform());
    // The bell and the chime write to one shared list, so the order of calls on different objects
    // can be compared.
    std::vector<std::string> rung;
    hand->AddComponent<testing::TestBell>()->rung = &rung;
    sound->AddComponent<testing::TestChime>()->rung = &rung;
    auto* recorder = sound->AddComponent<EventRecorder>();
    Animator* animator = Make(R"({"states": [{"name": "Open", "length": 1},
        {"name": "Take", "length": 0.5, "events": [{"time": 0, "function": "Ring"},
                                                   {"time": 0, "function": "Chime", "path": "Sounds/Snatch"},
                                                   {"time": 0.25, "function": "Ring", "path": "Sounds/Gone"}]}]})",
                              hand);
    // Starts only after the controller is made, so the warnings counted below come from playing
    // it.
    LogCapture log;
    animator->Play("Take");
    world.Frames(1);
    EXPECT_EQ(rung, (std::vector<std::string>{"Hand.Ring", "Snatch.Chime"}));
    EXPECT_EQ(recorder->calls, std::vector<std::string>{"Chime"});  // receivers of the path's object hear it too
    // Together with the frame before, this runs past 0.25 s, where the event with the missing
    // object is due for the first time.
    world.Frames(8);
    animator->Play("Take");
    // Five frames are enough to pass 0.25 s again. The faulty event comes due a second time, and
    // the count below shows that it is not reported twice.
    world.Frames(5);
    EXPECT_EQ(rung, (std::vector<std::string>{"Hand.Ring", "Snatch.Chime", "Hand.Ring", "Snatch.Chime"}));
    size_t warnings = 0;
    for (const std::string& line : log.Texts(LogLevel::Warning))
        if (line.find("no object at \"Sounds/Gone\" for the event \"Ring\"") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(AnimatorTest, TracksMoveTurnAndSwitchChildrenAlongTheirCurves) {
    GameObject* object = world.CreateObject("Runner");
    GameObject* model = world.CreateObject("Model", object->transform());
    GameObject* cork = world.CreateObject("Cork", model->transform());
    // The curves drive only y, so the 5 and the 7 are there to show that x and z are left alone.
    model->transform()->SetLocalPosition(Vec3(5, 0, 7));
    // y rises 0 → 2 over the second with flat ends; the turn is a straight 0 → 90 degrees; the
    // cork shows for the first half second.
    Animator* animator = Make(R"({"states": [{"name": "Bob", "length": 1, "loop": true, "tracks": [
        {"path": "Model", "property": "localPosition",
         "curves": {"y": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]}}},
        {"path": "Model", "property": "localEulerAngles",
         "curves": {"y": {"keys": [{"time": 0, "value": 0, "outTangent": 90}, {"time": 1, "value": 90, "inTangent": 90}]}}},
        {"path": "Model/Cork", "property": "active",
         "curve": {"keys": [{"time": 0, "value": 1, "outTangent": "Infinity"}, {"time": 0.5, "value": 0}]}}]},
      {"name": "Grow", "length": 0.5, "tracks": [{"path": "Model", "property": "localScale",
         "curves": {"x": {"keys": [{"time": 0, "value": 1, "outTangent": 4}, {"time": 1, "value": 5, "inTangent": 4}]}}}]}]})",
                              object);

    struct Sample {
        // Counted from the previous sample, not from the start: 4, 8 and 20 frames in all.
        int frames;       // frames run before this sample
        float y;          // 2·(3u² − 2u³) at the state's time u (wrapped)
        float yaw;
        bool corkActive;
    };
    // At u = 0.25 the height is 2·(0.1875 − 0.03125) = 0.3125, and at u = 0.5 it is 2·(0.75 −
    // 0.25) = 1. The turn is simply 90·u. The third sample lies at 1.25 s, which wraps to 0.25 s
    // and so repeats the first one's values. At 0.5 s the cork is already off, since a key's value
    // holds from its own time on.
    const std::vector<Sample> samples = {
        {4, 0.3125f, 22.5f, true},    // 0.25 s
        {4, 1.0f, 45.0f, false},      // 0.5 s
        {12, 0.3125f, 22.5f, true},   // 1.25 s: the loop wrapped
    };
    for (const Sample& s : samples) {
        world.Frames(s.frames);
        const Vec3 p = model->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, 5.0f);  // axes without a curve keep their value
        EXPECT_NEAR(p.y, s.y, 1e-5f);
        EXPECT_FLOAT_EQ(p.z, 7.0f);
        EXPECT_NEAR(model->transform()->localEulerAngles().y, s.yaw, 1e-3f);
        EXPECT_EQ(cork->activeSelf(), s.corkActive);
    }

    world.Frames(4);  // 1.5 s: the cork is hidden again
    ASSERT_FALSE(cork->activeSelf());
    // A height no curve gives, so the 0 found after Rebind can only have come from the track.
    model->transform()->SetLocalPosition(Vec3(5, 9, 7));
    animator->Rebind();  // the tracks are applied again at time 0
    EXPECT_NEAR(model->transform()->localPosition().y, 0.0f, 1e-6f);
    EXPECT_TRUE(cork->activeSelf());

    // A state that does not loop holds its tracks at its length, though the curve goes on.
    animator->Play("Grow");
    // Sixteen frames are 1 s, twice the state's length. The scale grows by 4 a second from 1 and
    // must stop at 0.5 s, giving 1 + 4·0.5 = 3, though the curve itself runs on to 5.
    world.Frames(16);
    EXPECT_NEAR(model->transform()->localScale().x, 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(model->transform()->localScale().y, 1.0f);
}

// Covers names the controller lacks and names used as the wrong type. Neither may stop the game or
// touch the animator: one warning, and play goes on as before.
TEST_F(AnimatorTest, UnknownNamesWarnOnceAndChangeNothing) {
    struct Case {
        const char* fragment;
        std::function<void(Animator*)> act;
    };
    // A read is among the cases too: GetBool on an unknown name warns and gives false.
    const std::vector<Case> cases = {
        {"no parameter \"Stumble\"", [](Animator* a) { a->SetBool("Stumble", true); }},
        {"no parameter \"Dead\"", [](Animator* a) { EXPECT_FALSE(a->GetBool("Dead")); }},
        {"no parameter \"Throw\"", [](Animator* a) { a->SetTrigger("Throw"); }},
        {"no state \"hide\"", [](Animator* a) { a->Play("hide"); }},
        {"\"show\" is a trigger, not a bool", [](Animator* a) { a->SetBool("show", true); }},
        {"\"Running\" is a bool, not a trigger", [](Animator* a) { a->SetTrigger("Running"); }},
    };
    for (const Case& c : cases) {
        Animator* animator = Make(kRunner);
        world.Frames(2);
        // Capturing starts after the setup frames, so the total checked below holds only what the
        // calls themselves caused.
        LogCapture log;
        c.act(animator);
        // The same mistake again on the same animator, which must add no second line to the log.
        c.act(animator);
        world.Frames(1);
        int warnings = 0;
        for (const std::string& line : log.Texts(LogLevel::Warning)) warnings += line.find(c.fragment) != std::string::npos;
        EXPECT_EQ(warnings, 1) << c.fragment;
        // Counts lines of all levels, so an extra error or notice beside the warning would fail as
        // well.
        EXPECT_EQ(log.Texts().size(), 1u) << c.fragment;
        EXPECT_TRUE(animator->IsInState("Idle")) << c.fragment;
        // Two frames before the calls and one after. A restart of Idle would show here as a
        // shorter time.
        EXPECT_DOUBLE_EQ(animator->stateTime(), 3 * kFrame) << c.fragment;
        EXPECT_FALSE(animator->GetBool("Running")) << c.fragment;
    }
}

TEST_F(AnimatorTest, AControllerThatFailsToLoadIsLoggedAndLeavesNoStates) {
    // Has to exist before Make, because the controller is loaded, and the error logged, inside
    // SetController.
    LogCapture log;
    Animator* animator = Make(R"({"states": [{"name": "Idle", "length": "long"}]})");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Controller1.json: states[0].length"));
    // With no controller the state name is empty and the length 0. Running frames and setting
    // parameters must still work, the latter with the usual warning.
    EXPECT_EQ(animator->CurrentStateName(), "");
    EXPECT_EQ(animator->GetCurrentStateLength(), 0.0f);
    world.Frames(2);  // runs without a controller
    animator->SetBool("Running", true);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parameter \"Running\""));
}

TEST_F(AnimatorTest, AnimatorsOfTheSameContentPathShareOneController) {
    content.Write("animators/Shared.json", kRunner);
    auto* a = world.CreateObject("A")->AddComponent<Animator>();
    auto* b = world.CreateObject("B")->AddComponent<Animator>();
    a->SetController("animators/Shared");
    b->SetController("animators/Shared");
    // Two failed loads would both give null and compare as equal, so this has to be settled first.
    ASSERT_NE(a->Controller(), nullptr);
    EXPECT_EQ(a->Controller(), b->Controller());
    // Only one of the two gets the flag. If the shared controller held the current values, the
    // other animator would start to run as well.
    b->SetBool("Running", true);
    world.Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));  // parameters and states are each animator's own
    EXPECT_TRUE(b->IsInState("Run"));
}

// Idle has four ways out, and each case is built so that at most one of them is open after a
// single frame.
TEST_F(AnimatorTest, FloatAndIntConditionsCompareWithTheirThresholds) {
    const char* const json = R"({
      "parameters": [{"name": "Speed", "type": "float", "default": 1.5}, {"name": "Lives", "type": "int"}],
      "states": [{"name": "Idle", "length": 1}, {"name": "Fast", "length": 1}, {"name": "Slow", "length": 1},
                 {"name": "Three", "length": 1}, {"name": "NotZero", "length": 1}],
      "transitions": [
        {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "Speed", "greater": 2}]},
        {"from": "Idle", "to": "Slow", "conditions": [{"parameter": "Speed", "less": 1}]},
        {"from": "Idle", "to": "Three", "conditions": [{"parameter": "Lives", "equals": 3}]},
        {"from": "Idle", "to": "NotZero", "conditions": [{"parameter": "Lives", "notEquals": 0}, {"parameter": "Lives", "less": 3}]}
      ]})";
    struct Case {
        float speed;
        int lives;
        const char* state;
    };
    // The comparisons are strict: a speed of 2.0 is not greater than 2 and stays in Idle. The last
    // transition needs both its conditions. Lives 2 meets them, 0 fails notEquals, and 4 fails
    // less than 3, so the last two remain in Idle.
    const std::vector<Case> cases = {{1.5f, 0, "Idle"}, {2.5f, 0, "Fast"}, {2.0f, 0, "Idle"}, {0.5f, 0, "Slow"},
                                     {1.5f, 3, "Three"}, {1.5f, 2, "NotZero"}, {1.5f, 4, "Idle"}};
    for (const Case& c : cases) {
        Animator* animator = Make(json);
        // Read before the parameter is set, to show that the file's default of 1.5 is in place
        // from the start. That value lies between the two speed thresholds and opens neither
        // transition.
        EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1.5f);  // the default
        animator->SetFloat("Speed", c.speed);
        animator->SetInteger("Lives", c.lives);
        world.Frames(1);
        EXPECT_EQ(animator->CurrentStateName(), c.state) << c.speed << " " << c.lives;
    }
}

} // namespace
} // namespace engine
