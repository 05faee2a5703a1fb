// One-shot timers and next-frame callbacks owned by components and hosts.
#include <gtest/gtest.h>

#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/core/RoutineHost.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Schedules callbacks with After and NextFrame and checks on which frame, in what order and how
// often they run as the world steps. After counts game time, so it stands still at time scale 0,
// while NextFrame counts frames. Both wait for a later frame even when called with no delay or
// from inside a callback. Pending callbacks belong to the host or component that made them and go
// when it is destroyed.
TEST(Timers, FireOnceOnTheFirstFrameTheirGameTimeHasPassedEarliestFirst) {
    TestWorld world(0.1);
    RoutineHost host(world.scheduler());
    std::vector<std::pair<std::string, int>> fired;
    auto mark = [&](std::string name) { return [&fired, name] { fired.emplace_back(name, Time::frameCount()); }; };
    host.After(0.3f, mark("late"));
    host.After(0.2f, mark("early"));
    host.NextFrame(mark("next"));
    host.After(0, mark("zero"));
    world.Frames(5);
    EXPECT_EQ(fired, (std::vector<std::pair<std::string, int>>{{"next", 1}, {"zero", 1}, {"early", 2}, {"late", 3}}));
}

TEST(Timers, GameTimeTimersWaitWhileTimeIsStoppedButNextFrameCallbacksDoNot) {
    TestWorld world(0.1);
    RoutineHost host(world.scheduler());
    int after = 0, next = 0;
    Time::SetTimeScale(0);
    host.After(0.1f, [&] { ++after; });
    host.NextFrame([&] { ++next; });
    // Three frames at scale 0 add no game time. The single frame after the scale returns to 1 adds
    // 0.1 s, just what the timer waits for.
    world.Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(next, 1);
    Time::SetTimeScale(1);
    world.Frames(1);
    EXPECT_EQ(after, 1);
}

TEST(Timers, ACallbackScheduledInsideACallbackFiresOnALaterFrame) {
    TestWorld world;
    RoutineHost host(world.scheduler());
    std::vector<int> frames;
    host.NextFrame([&] {
        frames.push_back(Time::frameCount());
        // Scheduled while frame 1's callbacks are being run, so it must not join that same round;
        // it runs in frame 2.
        host.NextFrame([&] { frames.push_back(Time::frameCount()); });
    });
    world.Frames(3);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
}

TEST(Timers, CancelledByHandleByAnEarlierCallbackOrByTheOwnersDestruction) {
    TestWorld world(0.1);
    RoutineHost host(world.scheduler());
    int fired = 0;
    TimerHandle a = host.After(0.1f, [&] { ++fired; });
    host.CancelTimer(a);
    TimerHandle later;
    // Captures later by reference because the handle is assigned only on the next line, after this
    // callback is made. Both timers are due together and run in the order they were scheduled, so
    // the cancel comes first.
    host.After(0.1f, [&] { host.CancelTimer(later); });
    later = host.After(0.1f, [&] { ++fired; });  // due in the same frame, after the canceller

    GameObject* go = world.CreateObject("Owner");
    struct Plain : Component {};
    Component* owner = go->AddComponent<Plain>();
    owner->After(0.1f, [&] { ++fired; });
    owner->NextFrame([&] { ++fired; });
    // Takes the component's two pending callbacks with it, so none is left to run or to be
    // counted.
    world.Destroy(go);
    world.Frames(3);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(world.scheduler().PendingTimerCount(), 0u);
}

} // namespace
} // namespace engine::testing
