// The frame loop: queued routines, the host's events, suspend / resume and quitting.
#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "game/app/Loop.h"
#include "support/TestWorld.h"

namespace {

using engine::testing::TestWorld;
using GameKit::Loop;

// Runs the frame loop in a test world and checks the order of what it raises. The Record overloads
// subscribe callbacks that append to one shared log, so events and routines land on a single
// timeline that the tests compare. Focus and Pause only queue input, which takes effect when a
// later call to Frames runs. Loop keeps its state in statics, so it is reset before and after each
// test to keep one from affecting the next.
class FrameLoop : public ::testing::Test {
protected:
    void SetUp() override { Loop::ResetStatics(); }
    void TearDown() override { Loop::ResetStatics(); }
    void Record(engine::Event<>& e, const std::string& name) {
        e.Subscribe([this, name] { log.push_back(name); });
    }
    void Record(engine::Event<bool>& e, const std::string& name) {
        e.Subscribe([this, name](bool v) { log.push_back(name + (v ? "(true)" : "(false)")); });
    }
    void Focus(bool f) { world.QueueInput({.type = engine::InputEvent::Type::Focus, .flag = f}); }
    void Pause(bool p) { world.QueueInput({.type = engine::InputEvent::Type::Pause, .flag = p}); }
    TestWorld world;
    std::vector<std::string> log;
};

// The body runs when the routine is started, not when Marker is called. The name is taken by value
// so that the coroutine keeps its own copy, while log is a reference and must outlive the routine.
engine::Routine Marker(std::vector<std::string>& log, std::string name) {
    log.push_back(name);
    co_return;
}

TEST_F(FrameLoop, RoutinesStartedBeforeTheHostExistsStartInOrderAtItsFirstFrameBeforeTheStartEvent) {
    Loop::StartRoutine(Marker(log, "first"));
    engine::Routine stopped = Marker(log, "stopped");
    Loop::StartRoutine(stopped);
    Loop::StartRoutine(Marker(log, "second"));
    Loop::StopRoutine(stopped);
    EXPECT_FALSE(Loop::IsStarted());
    Loop::Initialize();
    EXPECT_TRUE(Loop::IsStarted());
    // Subscribing after Initialize is early enough, because the start event waits for the first
    // frame.
    Record(Loop::StartEvent, "start");
    EXPECT_TRUE(log.empty());
    world.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "start"}));

    // Once the first frame has run, StartRoutine runs the body before it returns; Marker never
    // suspends, so it also finishes here.
    Loop::StartRoutine(Marker(log, "at once"));
    EXPECT_EQ(log.back(), "at once");
    EXPECT_EQ(world.Find("[Loop]")->scene(), world.persistentScene());
}

TEST_F(FrameLoop, EachFrameRaisesUpdateLateUpdateAndEndFrameInThatOrder) {
    Loop::Initialize();
    Record(Loop::UpdateEvent, "update");
    Record(Loop::LateUpdateEvent, "late");
    Record(Loop::EndFrameEvent, "end");
    world.Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"update", "late", "end", "update", "late", "end"}));
}

TEST_F(FrameLoop, ATripToTheBackgroundRaisesOneSuspendAndOneResume) {
    Loop::Initialize();
    world.Frames(1);
    Record(Loop::SuspendEvent, "suspend");
    Record(Loop::ResumeEvent, "resume");
    Record(Loop::PauseEvent, "pause");
    Record(Loop::FocusEvent, "focus");
    Focus(false);
    world.Frames(1);
    Pause(true);
    world.Frames(1);
    Pause(false);
    world.Frames(1);
    Focus(true);
    world.Frames(1);
    // rfind with position 0 can match only at the beginning, so this selects by prefix.
    auto only = [&](const std::string& prefix) {
        std::vector<std::string> out;
        for (auto& e : log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    };
    EXPECT_EQ(only("suspend").size(), 1u);
    EXPECT_EQ(only("resume").size(), 1u);
    EXPECT_EQ(only("pause"), (std::vector<std::string>{"pause(true)", "pause(false)"}));
    EXPECT_EQ(only("focus"), (std::vector<std::string>{"focus(false)", "focus(true)"}));
    // The suspend comes with the focus loss (before the pause), the resume with the resume (before
    // the focus gain).
    auto at = [&](const std::string& e) { return std::find(log.begin(), log.end(), e) - log.begin(); };
    // For an absent entry, at gives log.size(), so these comparisons lean on the checks above to
    // show that every entry was logged.
    EXPECT_LT(at("suspend"), at("pause(true)"));
    EXPECT_LT(at("pause(true)"), at("resume"));
    EXPECT_LT(at("resume"), at("focus(true)"));
    EXPECT_FALSE(Loop::IsPaused());
}

TEST_F(FrameLoop, QuittingSuspendsWhenRunningAndStopsTheEndFrameEvents) {
    Loop::Initialize();
    world.Frames(1);
    Record(Loop::SuspendEvent, "suspend");
    Record(Loop::QuitEvent, "quit");
    Record(Loop::EndFrameEvent, "end");
    world.QueueInput({.type = engine::InputEvent::Type::Quit});
    world.Frames(3);
    // Three frames ran but there is one "end": the frame that handles the quit still finishes, and
    // the two after it raise no end.
    EXPECT_EQ(log, (std::vector<std::string>{"suspend", "quit", "end"}));
    EXPECT_TRUE(Loop::IsQuitting());
    EXPECT_TRUE(Loop::IsPaused());
}

TEST_F(FrameLoop, QuittingWhilePausedRaisesOnlyTheQuit) {
    Loop::Initialize();
    // Pausing before the subscriptions keeps this suspend out of the log, so a second one raised
    // by the quit would show.
    Pause(true);
    world.Frames(1);
    Record(Loop::SuspendEvent, "suspend");
    Record(Loop::QuitEvent, "quit");
    world.QueueInput({.type = engine::InputEvent::Type::Quit});
    world.Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"quit"}));
}

} // namespace
