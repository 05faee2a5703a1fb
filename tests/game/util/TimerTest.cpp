// Timers: elapsed parts, second ticks, frame time against the wall clock across focus changes, and
// the countdown that stops and completes at its target; the date helpers' conversions.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/app/Time.h"
#include "engine/base/WallClock.h"
#include "engine/base/Errors.h"
#include "game/app/Game.h"
#include "game/util/DateTimeUtils.h"
#include "game/util/TimerRemaining.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using namespace std::chrono_literals;
using Sources::Timer;
using Sources::TimerRemaining;

// A world with the application event handler running and a wall clock the test moves by hand.
class Timers : public ::testing::Test {
protected:
    // The statics are cleared first, and the clock and data folder are replaced before Initialize,
    // so that nothing started there works with the real time or the real folder.
    void SetUp() override {
        Sources::Game::ResetStatics();
        // A fixed instant, about 57 years after the clock's epoch, keeps the results independent
        // of the day the tests run.
        now = engine::WallClock::TimePoint{} + 500000h;
        // The lambda reads the member at each call, so a test moves the clock just by adding to
        // it.
        engine::WallClock::Override([this] { return now; });
        world.app().dataFolder = data.Path();
        world.time().maximumDeltaTime = 0.25f;  // frames of a quarter second keep the numbers round
        Sources::Game::Initialize();
        Sources::Game::SceneReady();
    }
    void TearDown() override {
        // The override holds a pointer to this fixture, so it has to be removed before the fixture
        // is destroyed.
        engine::WallClock::Override(nullptr);
        Sources::Game::ResetStatics();
    }
    /// Records every event of a timer as a word, with the seconds digit at that moment.
    void Record(Timer& timer) {
        // All three listeners write to the one log, so it shows the order of the events as well as
        // their number.
        timer.OnStart.Subscribe([this](Timer& t) { log.push_back("start " + std::to_string(t.Seconds())); });
        timer.OnStop.Subscribe([this](Timer& t) { log.push_back("stop " + std::to_string(t.Seconds())); });
        timer.OnTickSeconds.Subscribe([this](Timer& t) { log.push_back("tick " + std::to_string(t.Seconds())); });
    }
    void Focus(bool focus) {
        // The event is only queued; the frame that delivers it also ticks running timers by 0.25
        // s.
        world.QueueInput({.type = engine::InputEvent::Type::Focus, .flag = focus});
        world.Frames(1);
    }

    engine::testing::TempFolder data;
    engine::testing::TestWorld world{0.25};
    engine::WallClock::TimePoint now;
    std::vector<std::string> log;
};

TEST_F(Timers, StartingAtAnOffsetSplitsItIntoPartsAndAnnouncesOnlyTheStart) {
    struct Case {
        double offset;
        int days, hours, minutes, seconds;
    };
    // 3725 is 3600 + 2 * 60 + 5, and 7322 is 2 * 3600 + 2 * 60 + 2. 59.99 shows that parts are
    // truncated, not rounded, and 3 * 86400 - 1 is the last second before a third full day.
    for (Case c : {Case{3725, 0, 1, 2, 5}, Case{0, 0, 0, 0, 0}, Case{59.99, 0, 0, 0, 59}, Case{86400 + 7322, 1, 2, 2, 2},
                   Case{3 * 86400 - 1, 2, 23, 59, 59}}) {
        SCOPED_TRACE(c.offset);
        Timer timer;
        Record(timer);
        // The log belongs to the fixture and would otherwise still hold the previous case's start.
        log.clear();
        timer.Start(c.offset);
        EXPECT_TRUE(timer.IsOn());
        EXPECT_EQ(timer.Days(), c.days);
        EXPECT_EQ(timer.Hours(), c.hours);
        EXPECT_EQ(timer.Minutes(), c.minutes);
        EXPECT_EQ(timer.Seconds(), c.seconds);
        // The totals express the whole offset in one unit with its fraction, unlike the parts
        // above.
        EXPECT_FLOAT_EQ(timer.TotalMinutes(), static_cast<float>(c.offset / 60));
        EXPECT_FLOAT_EQ(timer.TotalDays(), static_cast<float>(c.offset / 86400));
        EXPECT_EQ(log, (std::vector<std::string>{"start " + std::to_string(c.seconds)}));
    }
}

TEST_F(Timers, TheSecondsDigitTicksOncePerChangeAndAWholeMinuteJumpDoesNotTick) {
    Timer timer;
    Record(timer);
    timer.Start(0);
    world.Frames(3);  // 0.25, 0.5, 0.75: the digit stays 0
    EXPECT_EQ(log, (std::vector<std::string>{"start 0"}));
    world.Frames(2);  // 1.0 ticks, 1.25 does not
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "tick 1"}));
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 1.25f);

    now += 61s;   // focus back 61 s after the start (at 0): the digit moves from 1 to 1 again
    Focus(true);  // the wall clock sets the count, then this frame's tick adds 0.25
    // A tick is raised when the seconds digit differs from the last one, so going from 1.25 to
    // 61.25 raises none although a minute has passed.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "tick 1"}));
    EXPECT_EQ(timer.Minutes(), 1);
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 61.25f);
}

TEST_F(Timers, FocusRegainedAfterNinetySecondsAwayCountsTheWallClockSinceTheStartPlusTheOffset) {
    Timer timer;
    timer.Start(10);
    world.Frames(4);  // one second of frames
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 11);
    Focus(false);     // losing focus changes nothing: the frame adds its 0.25
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 11.25f);
    // The frames so far have not moved the wall clock, so at the next focus exactly 90 s lie
    // between it and the start.
    now += 90s;
    world.QueueInput({.type = engine::InputEvent::Type::Focus, .flag = true});
    std::vector<float> atFocus;
    // This listener joins after the timer's own, so it sees the count already set from the clock
    // but not yet ticked by the frame.
    Sources::Game::Handler()->OnAppFocus().Subscribe([&](bool) { atFocus.push_back(timer.TotalSeconds()); });
    world.Frames(1);
    // The clock replaces the count instead of adding to it: 10 + 90 = 100, not 11.25 + 90. The
    // frame's tick then makes it 100.25, which still reads 1 minute 40.
    EXPECT_EQ(atFocus, (std::vector<float>{100}));
    EXPECT_EQ(timer.Minutes(), 1);
    EXPECT_EQ(timer.Seconds(), 40);
}

TEST_F(Timers, ATimeScaleOfZeroHoldsTheCount) {
    Timer timer;
    timer.Start(0);
    engine::Time::SetTimeScale(0);
    world.Frames(8);
    EXPECT_EQ(timer.TotalSeconds(), 0);
    engine::Time::SetTimeScale(1);
    // The count goes on from where it was held, and the eight frames at scale zero are not made up
    // for.
    world.Frames(2);
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 0.5f);
}

TEST_F(Timers, StartingARunningTimerFailsAndLeavesItRunningAsItWas) {
    Timer timer;
    timer.Start(5);
    world.Frames(2);
    try {
        timer.Start(0);
        FAIL() << "no error";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "The timer is already running, you must first stop");
    }
    EXPECT_TRUE(timer.IsOn());
    // The count is 5 plus two frames, so the refused start with offset 0 changed nothing.
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 5.5f);
    world.Frames(1);
    // One frame adds 0.25 and not 0.5, so the failed call has not hooked the timer up to the
    // frames a second time.
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 5.75f);
}

TEST_F(Timers, StoppingKeepsTheCountAndRestartingBeginsAtZero) {
    Timer timer;
    Record(timer);
    timer.Start(3);
    world.Frames(4);
    timer.Stop();
    // These frames would bring the count to 6 if a stopped timer still listened.
    world.Frames(8);
    EXPECT_FALSE(timer.IsOn());
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 4);
    timer.Restart();
    EXPECT_EQ(timer.TotalSeconds(), 0);
    timer.Restart();  // running: stops first
    // The first restart finds the timer stopped and raises only a start. The second finds it
    // running, so a stop comes first, and it reads 0 because the count had just been reset.
    EXPECT_EQ(log, (std::vector<std::string>{"start 3", "tick 4", "stop 4", "start 0", "stop 0", "start 0"}));
}

TEST_F(Timers, WithoutTheApplicationEventHandlerAStopOnlyClearsTheRunningFlag) {
    Timer timer;
    Record(timer);
    timer.Start(0);
    world.QueueInput({.type = engine::InputEvent::Type::Quit});  // quitting retires the handler
    world.Frames(1);
    ASSERT_EQ(Sources::Game::Handler(), nullptr);
    timer.Stop();
    EXPECT_FALSE(timer.IsOn());
    // The stop listener is not called in this state, so code that waits for OnStop hears nothing
    // after a quit.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0"}));
}

TEST_F(Timers, ATimerDestroyedWhileRunningIsNeverCalledAgain) {
    auto timer = std::make_unique<Timer>();
    timer->Start(0);
    // The timer is destroyed without Stop, so it has to leave the per-frame event by itself.
    timer.reset();
    world.Frames(2);  // would reach freed memory under the sanitizers
    // A second timer shows that the event still serves its other listeners afterwards.
    auto other = std::make_unique<Timer>();
    other->Start(0);
    world.Frames(1);
    EXPECT_FLOAT_EQ(other->TotalSeconds(), 0.25f);
}

TEST_F(Timers, ACountdownWithoutATargetCompletesOnItsFirstTickStoppingFirst) {
    TimerRemaining timer;
    Record(timer);
    timer.OnComplete.Subscribe([this](Timer&) { log.push_back("complete"); });
    timer.Start(0);
    world.Frames(1);
    EXPECT_FALSE(timer.IsOn());
    // The target defaults to zero, so the first 0.25 s already passes it. The timer is stopped
    // before OnComplete is raised, so a listener there finds it no longer running.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "stop 0", "complete"}));
    world.Frames(3);
    EXPECT_FLOAT_EQ(timer.TotalSeconds(), 0.25f);
}

TEST_F(Timers, CountdownsThatCompleteTogetherLeaveNoOtherListenerOfThatFrameOut) {
    TimerRemaining first, second;
    Timer after;
    int completed = 0;
    // Both countdowns start before the plain timer and so come earlier in the event. If their
    // leaving shifted the listeners during the call, the plain timer would miss its turn.
    for (TimerRemaining* t : {&first, &second}) {
        t->OnComplete.Subscribe([&](Timer&) { ++completed; });
        t->Start(0);
        t->SetRemaining(0.5);
    }
    after.Start(0);
    world.Frames(2);  // both complete in the same per-frame event, each leaving it
    EXPECT_EQ(completed, 2);
    // Two frames of 0.25 s give 0.5; a skipped turn would show 0.25 and a repeated one 0.75.
    EXPECT_FLOAT_EQ(after.TotalSeconds(), 0.5f) << "ticked in both frames, once each";
    world.Frames(1);
    EXPECT_FLOAT_EQ(after.TotalSeconds(), 0.75f);
    EXPECT_EQ(completed, 2);
}

TEST_F(Timers, ACountdownShowsTheTimeLeftTruncatedAndDropsTheDays) {
    struct Case {
        double target;
        int frames;  // of 0.25 s
        const char* shown;
        int days;
    };
    // Fractions are cut off: 10 - 0.5 = 9.5 and 10 - 0.25 = 9.75 both show 9 seconds. 3725 - 1 =
    // 3724 is 1 h 2 min 4 s. In the last case one day and two hours are left; the text holds the
    // hours, and the day is only available from DaysRemaining.
    for (Case c : {Case{10, 2, "00:00:09", 0}, Case{10, 1, "00:00:09", 0}, Case{3725, 4, "01:02:04", 0},
                   Case{86400 + 7200 + 1, 4, "02:00:00", 1}}) {
        SCOPED_TRACE(c.shown);
        TimerRemaining timer;
        timer.Start(0);
        timer.SetRemaining(c.target);
        world.Frames(c.frames);
        EXPECT_EQ(timer.ToStringRemainingHms(), c.shown);
        EXPECT_EQ(timer.DaysRemaining(), c.days);
        EXPECT_FLOAT_EQ(timer.TotalSecondsRemaining(), static_cast<float>(c.target) - 0.25f * c.frames);
        timer.Stop();
    }
}

TEST_F(Timers, ARemainingTimeSetWhileStoppedIsTheTargetAndShowsFromTheFirstTick) {
    TimerRemaining timer;
    int completed = 0;
    timer.OnComplete.Subscribe([&](Timer&) { ++completed; });
    // On a stopped timer the value is stored as the target itself, and the later start with offset
    // 0 keeps it.
    timer.SetRemaining(30);
    timer.Start(0);
    EXPECT_EQ(timer.ToStringRemainingHms(), "00:00:00");  // not computed before the first tick
    world.Frames(1);
    EXPECT_EQ(timer.ToStringRemainingHms(), "00:00:29");
    // With the frame above this makes 119 frames, or 29.75 s, one frame short of the target.
    world.Frames(4 * 30 - 2);
    EXPECT_TRUE(timer.IsOn());
    EXPECT_EQ(completed, 0);
    world.Frames(1);  // 30 s elapsed
    EXPECT_FALSE(timer.IsOn());
    EXPECT_EQ(completed, 1);
    // Quarter seconds add up without rounding error, so the rest is exactly zero.
    EXPECT_EQ(timer.TotalSecondsRemaining(), 0);
    world.Frames(4);
    EXPECT_EQ(completed, 1);
}

TEST_F(Timers, ARemainingTimeSetWhileRunningCountsFromNowAndShowsAtOnce) {
    TimerRemaining timer;
    timer.Start(100);
    // With 100 s already counted, the target becomes 100 + 65 = 165.
    timer.SetRemaining(65);
    EXPECT_EQ(timer.ToStringRemainingHms(), "00:01:05");
    EXPECT_FLOAT_EQ(timer.TotalSecondsRemaining(), 65);
    world.Frames(2);
    // 65 - 0.5 = 64.5 is left and is cut to 64 seconds.
    EXPECT_EQ(timer.ToStringRemainingHms(), "00:01:04");
    now += 70s;  // away longer than the time left: the focus change completes it
    Focus(true);
    EXPECT_FALSE(timer.IsOn());
    // The count has jumped to 100 + 70 = 170, past the target of 165. The text stops at zero,
    // while the total goes on below it.
    EXPECT_EQ(timer.ToStringRemainingHms(), "00:00:00");
    EXPECT_LT(timer.TotalSecondsRemaining(), 0);
}

TEST(DateTimeUtils, WritesMinutesAndSecondsWithoutWrappingTheMinutes) {
    struct Case {
        int seconds;
        const char* text;
    };
    // 3725 is 62 * 60 + 5, so the minutes run past 59 instead of turning into hours, and 6000
    // seconds take three digits.
    for (Case c : {Case{59, "00:59"}, Case{0, "00:00"}, Case{60, "01:00"}, Case{3725, "62:05"}, Case{6000, "100:00"}})
        EXPECT_EQ(Sources::DateTimeUtils::SecondsToTimeString(c.seconds), c.text) << c.seconds;
}

TEST(DateTimeUtils, ConvertsUnixTimestampsBothWaysWithFractions) {
    using Sources::DateTimeUtils;
    engine::WallClock::TimePoint epoch{};
    EXPECT_EQ(DateTimeUtils::ConvertFromUnixTimestamp(0), epoch);
    EXPECT_EQ(DateTimeUtils::ToDateTime(1.5), epoch + 1500ms);
    // A negative timestamp is valid and lies before the epoch, here by one day.
    EXPECT_EQ(DateTimeUtils::ConvertFromUnixTimestamp(-86400), epoch - 24h);
    // A quarter of a second is exact in a double, so the fraction comes back unchanged.
    EXPECT_DOUBLE_EQ(DateTimeUtils::ConvertToUnixTimestamp(epoch + 1741132800s + 250ms), 1741132800.25);
    // A number far too large, one that is not a number, and one some 31,700 years before the epoch
    // are refused with an error instead of being converted.
    for (double bad : {1e300, std::nan(""), -1e12})
        EXPECT_THROW(DateTimeUtils::ConvertFromUnixTimestamp(bad), engine::ArgumentError) << bad;
}

TEST(DateTimeUtils, DayBoundariesKeepTheCalendarDay) {
    using Sources::DateTimeUtils;
    const engine::WallClock::TimePoint march5 = DateTimeUtils::ConvertFromUnixTimestamp(1741132800);  // 2025-03-05 00:00 UTC
    // The times run from the first to the last second of the day, and the extra 123 ms shows that
    // fractions are dropped too.
    for (std::chrono::seconds into : std::vector<std::chrono::seconds>{0s, 1s, 12h + 34min, 23h + 59min + 59s}) {
        engine::WallClock::TimePoint when = march5 + into + 123ms;
        EXPECT_EQ(DateTimeUtils::StartOfDay(when), march5);
        // A day ends one millisecond before the next midnight, so the result still falls on the
        // same date.
        EXPECT_EQ(DateTimeUtils::EndOfDay(when), march5 + 24h - 1ms);
    }
    // Tomorrow is worked out from the wall clock: at 22:00 on 5 March it runs from 24 h to 48 h
    // less 1 ms after that day's midnight.
    engine::WallClock::Override([&] { return march5 + 22h; });
    EXPECT_EQ(DateTimeUtils::StartOfTomorrowDay(), march5 + 24h);
    EXPECT_EQ(DateTimeUtils::EndOfTomorrowDay(), march5 + 48h - 1ms);
    // This test has no fixture to clean up after it, and the lambda refers to a local variable, so
    // the override must be gone before the function returns.
    engine::WallClock::Override(nullptr);
}

} // namespace
