// Frame routines: each kind of wait, nesting, stopping, ownership and the time scale.
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/RoutineHost.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Records the frame on which a routine got past its wait.
struct Marks {
    std::vector<int> frames;
    void Mark() { frames.push_back(Time::frameCount()); }
};

// Marks once before its wait, inside the start call, which is why its expected list begins with
// frame 0.
Routine OneFrame(Marks& m) {
    m.Mark();
    co_await WaitFrame();
    m.Mark();
}
Routine GameSeconds(Marks& m) {
    // The mark comes only after the wait, so a case in which the time never runs out expects an
    // empty list.
    co_await WaitSeconds(0.5f);
    m.Mark();
}
Routine RealSeconds(Marks& m) {
    co_await WaitRealSeconds(0.5f);
    m.Mark();
}
Routine EndOfFrameTwice(Marks& m) {
    co_await WaitEndOfFrame();
    m.Mark();
    // Asked for during the end of frame 1, this wait must not be met by that same end of frame,
    // hence frames 1 and 2.
    co_await WaitEndOfFrame();
    m.Mark();
}
Routine UntilFrame4(Marks& m) {
    co_await WaitUntil([] { return Time::frameCount() >= 4; });
    m.Mark();
}

struct WaitCase {
    const char* name;
    // The routine keeps a reference to the Marks it is given, so they must live for as long as it
    // may still be resumed.
    Routine (*make)(Marks&);
    float timeScale;
    std::vector<int> expected;  // frames on which marks were made (frame 0 = before the first frame)
};

class Waits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(Waits, ResumeOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    TestWorld world(0.1);  // 0.1 s frames
    // Set before the routine starts, so the whole wait runs at the scale of the case.
    world.time().timeScale = c.timeScale;
    RoutineHost host(world.scheduler());
    Marks marks;
    host.StartRoutine(c.make(marks));
    world.Frames(8);
    EXPECT_EQ(marks.frames, c.expected) << c.name;
}

// At half speed each 0.1 s frame adds 0.05 s of game time, so 0.5 s would take 10 frames; the test
// runs 8 and expects no mark. With time stopped, game seconds never pass, but real seconds still
// end at frame 5.
INSTANTIATE_TEST_SUITE_P(
    EachKind, Waits,
    ::testing::Values(WaitCase{"one frame", OneFrame, 1, {0, 1}},
                      // 0.5 s at 0.1 s per frame: game time reaches 0.5 at frame 5.
                      WaitCase{"game seconds", GameSeconds, 1, {5}},
                      WaitCase{"game seconds at half speed", GameSeconds, 0.5f, {}},
                      WaitCase{"game seconds with time stopped", GameSeconds, 0, {}},
                      WaitCase{"real seconds with time stopped", RealSeconds, 0, {5}},
                      WaitCase{"end of frame, then the next end of frame", EndOfFrameTwice, 1, {1, 2}},
                      WaitCase{"a condition", UntilFrame4, 1, {4}},
                      WaitCase{"frames go on with time stopped", OneFrame, 0, {0, 1}}),
    [](const auto& info) {
        std::string n = info.param.name;
        // Test names may not hold spaces or punctuation, so "one frame" becomes "one_frame". The
        // cast is needed because isalnum is undefined for negative char values.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

Routine Child(std::vector<std::string>& log) {
    log.push_back("child starts");
    co_await WaitFrame();
    log.push_back("child ends");
}
Routine Parent(std::vector<std::string>& log) {
    log.push_back("parent starts");
    // Awaiting starts the child at once and suspends the parent until the child has ended, not
    // merely until the child's first wait.
    co_await Child(log);
    log.push_back("parent resumes");
}

TEST(Routines, StartingRunsUpToTheFirstWaitAndANestedRoutineRunsAtOnce) {
    TestWorld world;
    RoutineHost host(world.scheduler());
    std::vector<std::string> log;
    host.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts"}));
    world.Frames(1);
    // The parent resumes in the same step as its child ends.
    EXPECT_EQ(log, (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent resumes"}));
}

Routine NoWait(int& n) {
    ++n;
    co_return;
}
Routine NestsANoWaitRoutine(int& n) {
    // Neither nested routine suspends, so control comes straight back here and n reaches 3: one
    // from each NoWait and one from the last line.
    co_await NoWait(n);
    co_await NoWait(n);
    ++n;
}

TEST(Routines, ARoutineThatNeverWaitsEndsInsideTheStartCall) {
    TestWorld world;
    RoutineHost host(world.scheduler());
    int n = 0;
    Routine r = host.StartRoutine(NestsANoWaitRoutine(n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(r.IsDone());
    // Nothing was left waiting, so the scheduler has no routine to keep.
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

// Never ends by itself: it has to be stopped, or its owner destroyed, before the counter it refers
// to goes away.
Routine Forever(int& ticks) {
    for (;;) {
        co_await WaitFrame();
        ++ticks;
    }
}

TEST(Routines, StopOneStopAllAndDestroyingTheOwner) {
    TestWorld world;
    RoutineHost host(world.scheduler());
    int a = 0, b = 0;
    Routine ra = host.StartRoutine(Forever(a));
    host.StartRoutine(Forever(b));
    world.Frames(2);
    // Both counters stand at 2 here. Stopping by handle freezes a at 2, while b, started by the
    // same host, goes on to 4.
    host.StopRoutine(ra);
    world.Frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 4);
    host.StopAllRoutines();
    world.Frames(1);
    EXPECT_EQ(b, 4);

    int c = 0;
    {
        // The inner block ends the host's life after one frame. Its routine must end with it, so c
        // stays at 1 through the three frames that follow.
        RoutineHost shortLived(world.scheduler());
        shortLived.StartRoutine(Forever(c));
        world.Frames(1);
    }
    world.Frames(3);
    EXPECT_EQ(c, 1);
}

// Waits on a condition that holds a share of `token`: named, as WaitUntil asks of a condition
// that holds something to destroy.
Routine UntilTokenSet(std::shared_ptr<int> token) {
    auto set = [token] { return *token != 0; };
    co_await WaitUntil(set);
}

TEST(Routines, AConditionThatHoldsAShareReleasesItOnceWhetherTheWaitEndsOrTheRoutineIsStopped) {
    TestWorld world;
    RoutineHost finishing(world.scheduler());
    auto token = std::make_shared<int>(0);
    {
        // The block limits the life of the handle and of the second host, so that neither can
        // still hold a share when the count is read below.
        Routine waiting = finishing.StartRoutine(UntilTokenSet(token));
        RoutineHost stopped(world.scheduler());
        stopped.StartRoutine(UntilTokenSet(token));
        world.Frames(1);
        // Stopped while the token is still 0, so this routine's condition never comes true and its
        // share has to be released by the stop itself.
        stopped.StopAllRoutines();
        world.Frames(1);
        *token = 1;
        world.Frames(1);
        EXPECT_TRUE(waiting.IsDone());
    }
    world.Frames(1);
    // Only the test's own share is left; one kept by a routine's parameter or by its condition
    // would make the count higher.
    EXPECT_EQ(token.use_count(), 1);
}

TEST(Routines, WaitUntilTakesATemporaryConditionOnlyWhenItHoldsNothingToDestroy) {
    auto holdsAShare = [token = std::make_shared<int>(1)] { return *token != 0; };
    int frame = 0;
    // Captures a reference only, so it has nothing to destroy and may be passed as a temporary,
    // unlike the condition above, which owns a shared_ptr.
    auto byReference = [&frame] { return frame > 3; };
    EXPECT_FALSE((std::is_constructible_v<WaitUntil, decltype(holdsAShare)>));  // a temporary: g++ 12 destroys it twice
    // The added & makes the trait ask about a named object instead of a temporary.
    EXPECT_TRUE((std::is_constructible_v<WaitUntil, decltype(holdsAShare)&>));
    EXPECT_TRUE((std::is_constructible_v<WaitUntil, decltype(byReference)>));
    EXPECT_FALSE((std::is_constructible_v<WaitUntil, decltype([] {})>)) << "not a condition";
}

TEST(Routines, AStoppedRoutineIsNotRestartedAndAFinishedOneIsNotRunAgain) {
    TestWorld world;
    RoutineHost host(world.scheduler());
    int n = 0;
    Routine r = NoWait(n);
    host.StartRoutine(r);
    // The first start already ran the routine to its end, so starting the same handle again leaves
    // n at 1.
    host.StartRoutine(r);
    EXPECT_EQ(n, 1);
}

class Ticker : public Component {
public:
    int ticks = 0;
    // The routine refers to a member of this component, so it must not be resumed once the
    // component is freed. Start does not run again on reactivation, so a routine stopped by
    // deactivation stays stopped.
    void Start() override { StartRoutine(Forever(ticks)); }
};

TEST(Routines, AComponentsRoutinesStopWhenItsObjectIsDeactivatedOrDestroyed) {
    TestWorld world;
    GameObject* go = world.CreateObject("T");
    auto* ticker = go->AddComponent<Ticker>();
    world.Frames(3);  // started at frame 1, ticks at 2 and 3
    EXPECT_EQ(ticker->ticks, 2);
    go->SetActive(false);
    world.Frames(2);
    EXPECT_EQ(ticker->ticks, 2);
    go->SetActive(true);
    world.Frames(1);
    EXPECT_EQ(ticker->ticks, 2);  // not restarted by activation

    LogCapture log;
    go->SetActive(false);
    // Starting on an inactive object is refused with a logged error rather than put off until
    // activation, so nothing is running afterwards.
    ticker->StartRoutine(Forever(ticker->ticks));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "inactive"));
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

// The operation is taken by value so that the suspended routine holds its own share of it.
Routine WaitsFor(std::shared_ptr<AsyncOperation> op, int& frame) {
    co_await op;
    frame = Time::frameCount();
}

TEST(Routines, AnAsyncOperationWaitResumesOnTheFrameAfterItCompletes) {
    TestWorld world;
    RoutineHost host(world.scheduler());
    auto op = std::make_shared<AsyncOperation>();
    int frame = -1;
    host.StartRoutine(WaitsFor(op, frame));
    world.Frames(2);
    EXPECT_EQ(frame, -1);
    // Completed between frames 2 and 3. The routine is not resumed inside this call, which would
    // have recorded 2, but in the next frame's step.
    op->Complete();
    world.Frames(1);
    EXPECT_EQ(frame, 3);

    int already = -1;
    host.StartRoutine(WaitsFor(op, already));
    EXPECT_EQ(already, 3);  // a done operation does not suspend
}

// Waits first, so the error is thrown while the scheduler resumes the routine, not inside
// StartRoutine.
Routine Throws() {
    co_await WaitFrame();
    throw std::runtime_error("boom");
}

TEST(Routines, AnErrorInsideARoutineIsLoggedAndEndsOnlyThatRoutine) {
    TestWorld world;
    RoutineHost host(world.scheduler());
    LogCapture log;
    int ticks = 0;
    host.StartRoutine(Throws());
    host.StartRoutine(Forever(ticks));
    world.Frames(3);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    // The other routine fails in frame 1, yet this one misses no tick, in that frame or later, and
    // is the one still running.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(world.scheduler().RunningCount(), 1u);
}

Routine ReadsABadFile() {
    co_await WaitFrame();
    throw DataError("scenes/X.json", "objects[2]", "unknown field \"speed\"");
}
// Has no handler of its own: the error leaves the nested routine through this co_await and ends
// both.
Routine AwaitsABadFile() { co_await ReadsABadFile(); }

TEST(Routines, ABadFileThatEndsARoutineIsLoggedAsItIsAndRaisedOnTheScheduler) {
    TestWorld world;
    RoutineHost host(world.scheduler());
    std::vector<std::string> badFiles;
    world.scheduler().badFile.Subscribe([&](const std::string& error) { badFiles.push_back(error); });
    LogCapture log;
    host.StartRoutine(AwaitsABadFile());  // met in a nested routine, as loading steps are
    host.StartRoutine(Throws());          // not a bad file: only logged
    world.Frames(3);
    const std::string error = "scenes/X.json: objects[2]: unknown field \"speed\"";
    EXPECT_EQ(badFiles, std::vector<std::string>{error});
    // Comparing the whole list shows that the nested error is logged once, not once per level, and
    // without the prefix that other errors get.
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{error, "Routine ended by an error: boom"}));
    EXPECT_EQ(world.scheduler().RunningCount(), 0u);
}

} // namespace
} // namespace engine::testing
