// The application event handler: queued routines, forwarded events and the pause duration.
#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "engine/base/WallClock.h"
#include "game/app/ApplicationHandler.h"
#include "support/TestWorld.h"

namespace {

using engine::testing::TestWorld;
using namespace std::chrono_literals;

// Logs its name when the body first runs, not when it is called, so the log shows the order in
// which routines are started. The name is taken by value because the coroutine outlives the call;
// the log is only referred to and must live as long as the routine.
engine::Routine Marker(std::vector<std::string>& log, std::string name) {
    log.push_back(name);
    co_return;
}

// Runs each test on a wall clock that stands still until the test moves it, so that durations come
// out exact.
class Handler : public ::testing::Test {
protected:
    void SetUp() override {
        now = engine::WallClock::TimePoint{} + 1000h;
        // The lambda reads the member at each call, so a test moves the clock by changing now. It
        // captures the fixture, which is why TearDown has to take it out again.
        engine::WallClock::Override([this] { return now; });
    }
    void TearDown() override { engine::WallClock::Override(nullptr); }
    TestWorld world;
    engine::WallClock::TimePoint now;
    std::vector<std::string> log;
};

TEST_F(Handler, RoutinesStartedBeforeInitializeStartThereInOrderAndAStoppedOneNeverRuns) {
    Sources::ApplicationHandler handler;
    handler.StartRoutine(Marker(log, "a"));
    // Kept in a variable because StopRoutine needs the same routine that was queued.
    engine::Routine stopped = Marker(log, "stopped");
    handler.StartRoutine(stopped);
    handler.StartRoutine(Marker(log, "b"));
    handler.StopRoutine(stopped);
    EXPECT_TRUE(log.empty());
    handler.Initialize();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // Once initialised nothing is queued: the routine runs up to its first wait before
    // StartRoutine returns.
    handler.StartRoutine(Marker(log, "direct"));
    EXPECT_EQ(log.back(), "direct");
    // The host lives in the persistent scene, so loading another scene does not end the routines
    // and events.
    EXPECT_EQ(world.Find("HostHandler")->scene(), world.persistentScene());
}

TEST_F(Handler, SubscribersAddedBeforeInitializeHearEventsOnlyAfterIt) {
    Sources::ApplicationHandler handler;
    // The subscriptions are made in a different order from the one expected, which shows that the
    // order comes from the course of the frame.
    handler.OnUpdate().Subscribe([&] { log.push_back("update"); });
    handler.OnAppFocus().Subscribe([&](bool f) { log.push_back(f ? "focus" : "blur"); });
    handler.OnAppStart().Subscribe([&] { log.push_back("start"); });
    handler.OnLateUpdate().Subscribe([&] { log.push_back("late"); });
    handler.OnAppQuit().Subscribe([&] { log.push_back("quit"); });
    world.Frames(1);
    EXPECT_TRUE(log.empty());
    handler.Initialize();
    world.QueueInput({.type = engine::InputEvent::Type::Focus, .flag = false});
    world.Frames(1);
    world.QueueInput({.type = engine::InputEvent::Type::Quit});
    world.Frames(1);
    // In the first frame the focus event comes even before the start event. In the second the quit
    // event comes first, and that frame still has its update and late update. The start event is
    // not repeated.
    EXPECT_EQ(log, (std::vector<std::string>{"blur", "start", "update", "late", "quit", "update", "late"}));
}

TEST_F(Handler, APauseReportsAboutZeroAndTheResumeReportsTheTimeSpentPaused) {
    Sources::ApplicationHandler handler;
    std::vector<std::pair<bool, Sources::TimeSpan>> reports;
    handler.OnAppPause().Subscribe([&](bool p, Sources::TimeSpan t) { reports.emplace_back(p, t); });
    handler.Initialize();
    now += 5s;  // a resume with no pause before it reports the time since the host was created
    world.QueueInput({.type = engine::InputEvent::Type::Pause, .flag = false});
    world.Frames(1);
    world.QueueInput({.type = engine::InputEvent::Type::Pause, .flag = true});
    world.Frames(1);
    now += 30s;
    world.QueueInput({.type = engine::InputEvent::Type::Pause, .flag = false});
    world.Frames(1);
    // The pause was at 5 seconds and the clock now stands at 5 + 30 - 60 = -25, so the report is
    // -25 - 5 = -30. It is measured from the last pause, which the earlier resume did not clear,
    // and a negative span is passed on as it is.
    now -= 60s;  // the wall clock was set back while paused
    world.QueueInput({.type = engine::InputEvent::Type::Pause, .flag = false});
    world.Frames(1);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], std::make_pair(false, Sources::TimeSpan(5s)));
    EXPECT_EQ(reports[1], std::make_pair(true, Sources::TimeSpan(0s)));
    EXPECT_EQ(reports[2], std::make_pair(false, Sources::TimeSpan(30s)));
    EXPECT_EQ(reports[3], std::make_pair(false, Sources::TimeSpan(-30s)));
}

} // namespace
