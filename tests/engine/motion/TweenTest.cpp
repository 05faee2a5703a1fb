// Tweens: values over time, easing, callbacks, delays, spaces, kill / pause / play, clocks, targets
// that die, callbacks that start tweens, and waiting for a tween from a frame routine.
#include "engine/app/Time.h"
#include "engine/app/Tweens.h"
#include "support/VecNear.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/base/Errors.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// A component whose Update runs a test's hook (from the first frame on) and that owns routines.
class Probe : public Component {
public:
    std::function<void()> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate();
    }
};

// Frames of exactly 0.25 s, so a 1 s tween is at a quarter, a half, ... after each frame.
class Tweening : public ::testing::Test {
protected:
    // The delta-time cap is set to the frame length so that it can't cut the 0.25 s step the tests
    // count in.
    Tweening() : world(kFrame) { world.time().maximumDeltaTime = kFrame; }

    Transform* Make(const std::string& name, Vec3 position = Vec3Zero) {
        Transform* t = world.CreateObject(name)->transform();
        t->SetLocalPosition(position);
        return t;
    }

    // A quarter is exact in binary, so four frames add up to 1 s without rounding. That is why
    // many tests below can compare with EXPECT_EQ; a step such as 0.1 would break them.
    static constexpr float kFrame = 0.25f;
    TestWorld world;
    // Bound to the manager inside world, so it must stay declared after world, which is
    // constructed first.
    TweenManager& tweens = world.tweens();
};


TEST_F(Tweening, LinearMoveIsHalfWayAtHalfTheDurationAndExactlyAtTheEndAtTheDuration) {
    Transform* t = Make("Box", {1, 2, 3});
    // Half of the way from (1, 2, 3) to (5, -2, 0.3) is (3, 0, 1.65), which is compared with a
    // tolerance. The end is compared exactly: the tween has to land on the given value, not on a
    // sum that rounds near it.
    Tween tween = tweens.Move(t, {5, -2, 0.3f}, 1).SetEase(Ease::Linear);

    world.Frames(2);
    EXPECT_TRUE(VecNear(t->position(), {3, 0, 1.65f}));
    EXPECT_TRUE(tween.IsActive());
    world.Frames(2);
    EXPECT_EQ(t->position(), Vec3(5, -2, 0.3f));
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

struct EaseCase {
    const char* name;
    bool setEase;  // false: the default ease
    Ease ease;
    float quarter;  // eased value at t = 0.25, worked out by hand
    float half;     // at t = 0.5
};

TEST_F(Tweening, AFloatTweenFollowsItsEasingCurveAndDefaultsToOutQuad) {
    // The tween runs from 10 to 30, so a row expects 10 + 20 * eased value. The default ease at a
    // quarter gives 1 - 0.75^2 = 0.4375, hence 18.75; InCubic gives 0.015625, hence 10.3125. The
    // ease in the first row is ignored because setEase is false.
    const EaseCase cases[] = {
        {"default: 1 - (1 - t)^2", false, Ease::Linear, 0.4375f, 0.75f},
        {"Linear", true, Ease::Linear, 0.25f, 0.5f},
        {"InCubic: t^3", true, Ease::InCubic, 0.015625f, 0.125f},
        {"InOutQuad: 2t^2 below a half", true, Ease::InOutQuad, 0.125f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 10;
        // No owner is passed, so no object's destruction can end this tween. Both lambdas refer to
        // the loop's own value, so the tween has to finish within the iteration, which the four
        // frames below see to.
        Tween tween = tweens.Float(nullptr, [&] { return value; }, [&](float v) { value = v; }, 30, 1);
        if (c.setEase) tween.SetEase(c.ease);
        world.Frames(1);
        EXPECT_FLOAT_EQ(value, 10 + 20 * c.quarter);
        world.Frames(1);
        EXPECT_FLOAT_EQ(value, 10 + 20 * c.half);
        world.Frames(2);
        EXPECT_EQ(value, 30);
    }
}

TEST_F(Tweening, TheCompletionCallbackRunsOnceAfterTheEndValueIsSet) {
    Transform* t = Make("Box");
    std::vector<Vec3> seen;
    // The callback records the scale it finds at the moment it runs, so the recorded vector shows
    // whether the end value was written before the call.
    tweens.Scale(t, {2, 3, 4}, 0.5f).OnComplete([&] { seen.push_back(t->localScale()); });

    world.Frames(1);
    EXPECT_TRUE(seen.empty());
    // The first of these frames completes the 0.5 s tween; the other four would expose a second
    // call.
    world.Frames(5);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], Vec3(2, 3, 4));
}

TEST_F(Tweening, ADelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    Transform* t = Make("Box");
    // The delay takes two frames and the move four, so the tween completes on the sixth frame, at
    // 1.5 s.
    Tween tween = tweens.LocalMove(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);

    world.Frames(1);
    t->SetLocalPosition({2, 0, 0});  // moved by someone else during the delay
    world.Frames(1);                 // the delay ends exactly here
    EXPECT_EQ(t->localPosition(), Vec3(2, 0, 0));
    // Half of the way from the start read at the end of the delay: 2 + (10 - 2) / 2 = 6. A start
    // read when the tween was made would give 5.
    world.Frames(2);
    EXPECT_EQ(t->localPosition(), Vec3(6, 0, 0));
    world.Frames(1);
    EXPECT_TRUE(tween.IsActive());
    world.Frames(1);
    EXPECT_EQ(t->localPosition(), Vec3(10, 0, 0));
    EXPECT_TRUE(tween.IsComplete());
}

struct SpaceCase {
    const char* name;
    bool local;
    Vec3 endWorld;  // the parent starts at (10, 0, 0) and has moved to (10, 5, 0) by the end
};

TEST_F(Tweening, MoveAimsAtAWorldPointAndLocalMoveAtAPointInTheParentEvenWhenTheParentMoves) {
    const SpaceCase cases[] = {
        {"Move", false, {4, 0, 0}},
        {"LocalMove", true, {14, 5, 0}},
    };
    for (const SpaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = Make("Parent", {10, 0, 0});
        Transform* child = Make("Child");
        // With false the child keeps its local position of zero, which puts it at the parent's
        // (10, 0, 0) in the world.
        child->SetParent(parent, false);
        Tween tween = c.local ? tweens.LocalMove(child, {4, 0, 0}, 1) : tweens.Move(child, {4, 0, 0}, 1);
        tween.SetEase(Ease::Linear);

        world.Frames(2);
        // Move goes from world x 10 to 4 and is at 7 by half time. LocalMove goes from local x 0
        // to 4, so it is at local 2, which is world 12.
        EXPECT_TRUE(VecNear(child->position(), c.local ? Vec3(12, 0, 0) : Vec3(7, 0, 0)));
        // Moving the parent halfway through tells the two apart: the world tween must still reach
        // (4, 0, 0), while the local one is carried along and ends at (10, 5, 0) + (4, 0, 0).
        parent->SetLocalPosition({10, 5, 0});
        world.Frames(2);
        EXPECT_TRUE(VecNear(child->position(), c.endWorld));
    }
}

struct RotationCase {
    const char* name;
    std::function<Tween(TweenManager&, Transform*)> start;
    bool local;
    Quat target;
};

TEST_F(Tweening, ARotationTweenTurnsTheShortWayAndEndsExactlyOnItsTarget) {
    const Quat quarterTurn = Euler(0, 90, 0);
    const RotationCase cases[] = {
        {"world, to a rotation", [&](TweenManager& m, Transform* t) { return m.Rotate(t, quarterTurn, 1); }, false,
         quarterTurn},
        {"world, to Euler angles", [](TweenManager& m, Transform* t) { return m.Rotate(t, Vec3(0, 90, 0), 1); }, false,
         quarterTurn},
        {"local, to a rotation", [&](TweenManager& m, Transform* t) { return m.LocalRotate(t, quarterTurn, 1); }, true,
         quarterTurn},
        {"local, to Euler angles", [](TweenManager& m, Transform* t) { return m.LocalRotate(t, Vec3(0, 90, 0), 1); },
         true, quarterTurn},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = Make("Parent");
        // The tilted parent makes the child's world and local rotations differ, so a tween working
        // in the wrong space would miss its target.
        parent->SetLocalRotation(Euler(30, 0, 0));
        Transform* child = Make("Child");
        child->SetParent(parent, false);
        // Reads the rotation in the space the case tweens in, so the same checks serve both kinds.
        auto current = [&] { return c.local ? child->localRotation() : child->rotation(); };
        const Quat start = current();
        c.start(tweens, child).SetEase(Ease::Linear);

        world.Frames(2);
        // Being half the full angle away from both the start and the target places the rotation at
        // the middle of the shortest arc. A local case covers 90 degrees, so it is 45 from each;
        // going the long way round would fail here.
        EXPECT_NEAR(Angle(start, current()), Angle(start, c.target) / 2, 1e-3f);
        EXPECT_NEAR(Angle(current(), c.target), Angle(start, c.target) / 2, 1e-3f);
        world.Frames(2);
        EXPECT_LT(Angle(current(), c.target), 1e-3f);
        // Only local rotations are compared component by component, since a world rotation is
        // combined with the parent's and picks up rounding. This also pins the sign: q and -q are
        // the same rotation but would not both match.
        if (c.local) {
            const Quat q = child->localRotation();
            EXPECT_FLOAT_EQ(q.x, c.target.x);
            EXPECT_FLOAT_EQ(q.y, c.target.y);
            EXPECT_FLOAT_EQ(q.z, c.target.z);
            EXPECT_FLOAT_EQ(q.w, c.target.w);
        }
    }
}

// A row chooses how the tween is killed, through its handle or through its target, and whether the
// kill completes it.
struct KillCase {
    const char* name;
    bool byTarget;
    bool complete;
    Vec3 after;  // where the box is after the kill (and stays)
    int callbacks;
};

TEST_F(Tweening, KillingLeavesTheValueWithoutACallbackOrCompletesToTheEndWithOne) {
    const KillCase cases[] = {
        {"handle, not completing", false, false, {1, 0, 0}, 0},
        {"handle, completing", false, true, {4, 0, 0}, 1},
        {"target, not completing", true, false, {1, 0, 0}, 0},
        {"target, completing", true, true, {4, 0, 0}, 1},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* box = Make("Box");
        Transform* other = Make("Other");
        int callbacks = 0;
        Tween tween = tweens.Move(box, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++callbacks; });
        Tween bystander = tweens.Move(other, {4, 0, 0}, 1).SetEase(Ease::Linear);
        // One frame is a quarter of the way, so the box is at x = 1 when the kill comes.
        world.Frames(1);

        // Killing by target returns the number of tweens it ended: 1 here, because the bystander
        // moves another object.
        if (c.byTarget)
            EXPECT_EQ(Tweens::Kill(box, c.complete), 1);
        else
            tween.Kill(c.complete);
        EXPECT_EQ(box->position(), c.after);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_FALSE(tween.IsActive());
        // IsActive is false after either kind of kill; IsComplete is what tells a completed tween
        // from one that was cut off.
        EXPECT_EQ(tween.IsComplete(), c.complete);

        // Long enough for the killed tween to have reached its end if it were still running, and
        // for the bystander to finish its remaining three quarters.
        world.Frames(4);
        EXPECT_EQ(box->position(), c.after);
        EXPECT_EQ(callbacks, c.callbacks);
        EXPECT_EQ(other->position(), Vec3(4, 0, 0));  // tweens of other targets run on
        EXPECT_TRUE(bystander.IsComplete());
    }
}

TEST_F(Tweening, PausingKeepsTheProgressAndPlayingResumesFromIt) {
    for (bool byTarget : {false, true}) {
        SCOPED_TRACE(byTarget ? "by target" : "by handle");
        Transform* box = Make("Box");
        Tween tween = tweens.Move(box, {4, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.25f);
        // The first frame uses up the delay and the second covers a quarter of the move, so x is
        // 1.
        world.Frames(2);
        EXPECT_EQ(box->position(), Vec3(1, 0, 0));

        if (byTarget)
            EXPECT_EQ(Tweens::Pause(box), 1);
        else
            tween.Pause();
        EXPECT_TRUE(tween.IsActive());
        EXPECT_FALSE(tween.IsPlaying());
        // Three frames are exactly the 0.75 s still to go, so a tween that ignored the pause would
        // be at x = 4 here.
        world.Frames(3);
        EXPECT_EQ(box->position(), Vec3(1, 0, 0));

        if (byTarget)
            EXPECT_EQ(Tweens::Play(box), 1);
        else
            tween.Play();
        EXPECT_TRUE(tween.IsPlaying());
        // Two frames add 0.5 s to the kept 0.25 s, which gives x = 3. The delay is not served a
        // second time.
        world.Frames(2);
        EXPECT_EQ(box->position(), Vec3(3, 0, 0));
        world.Frames(1);
        EXPECT_TRUE(tween.IsComplete());
    }
}

TEST_F(Tweening, ARealTimeTweenRunsWhileTheTimeScaleIsZeroAndAGameTimeTweenWaits) {
    float game = 0;
    float real = 0;
    Tween gameTween = tweens.Float(nullptr, [&] { return game; }, [&](float v) { game = v; }, 1, 1).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on real time. In the test world that still advances by 0.25
    // s a frame, so the halfway value below is exact.
    Tween realTween = tweens.Float(nullptr, [&] { return real; }, [&](float v) { real = v; }, 1, 1)
                          .SetEase(Ease::Linear)
                          .SetUpdate(true);
    world.time().timeScale = 0;

    world.Frames(2);
    EXPECT_EQ(real, 0.5f);
    EXPECT_EQ(game, 0.0f);
    // From here both clocks run: two more frames finish the real-time tween and bring the
    // game-time one, which stood still until now, to its half.
    world.time().timeScale = 1;
    world.Frames(2);
    EXPECT_TRUE(realTween.IsComplete());
    EXPECT_EQ(game, 0.5f);
}

TEST_F(Tweening, ATweenWhoseTargetIsDestroyedEndsWithoutItsCallback) {
    struct Case {
        const char* name;
        bool destroyComponentOnly;
    };
    for (Case c : {Case{"transform tween, object destroyed", false}, Case{"float tween, owner destroyed", true}}) {
        SCOPED_TRACE(c.name);
        GameObject* go = world.CreateObject("Fader");
        auto* owner = go->AddComponent<Probe>();
        float opacity = 1;
        int callbacks = 0;
        // The float tween touches nothing but a local variable, so its owner argument is its one
        // link to the component whose destruction must end it.
        Tween tween = c.destroyComponentOnly
                          ? tweens.Float(owner, [&] { return opacity; }, [&](float v) { opacity = v; }, 0, 1)
                          : tweens.Move(go->transform(), {4, 0, 0}, 1);
        tween.OnComplete([&] { ++callbacks; });
        world.Frames(1);

        // The cast gives both branches the common type Object*; Probe* and GameObject* could not
        // be mixed in one conditional expression.
        world.Destroy(c.destroyComponentOnly ? static_cast<Object*>(owner) : go);
        // More than the 0.75 s left, so a tween that outlived its target would have completed and
        // called back by now.
        world.Frames(5);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(tween.IsComplete());
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(tweens.ActiveCount(), 0u);
    }
}

TEST_F(Tweening, ACallbackMayStartTheNextTweenOfItsTargetWhichStartsWhereTheFirstEnded) {
    Transform* box = Make("Box");
    Tween second;
    // The callback runs on the fourth frame, while the manager is advancing its tweens, and adds a
    // new one at that point. It writes to second by reference, so that variable has to outlive the
    // first tween.
    tweens.Move(box, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
        second = Tweens::Move(box, {4, 8, 0}, 1).SetEase(Ease::Linear);
    });

    world.Frames(4);
    ASSERT_TRUE(second.IsActive());
    EXPECT_EQ(box->position(), Vec3(4, 0, 0));  // made during the advance: it has not advanced yet
    world.Frames(2);
    EXPECT_EQ(box->position(), Vec3(4, 4, 0));
    world.Frames(2);
    EXPECT_EQ(box->position(), Vec3(4, 8, 0));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweening, ACallbackThatKillsALaterTweenStopsItBeforeItAdvancesThatFrame) {
    Transform* box = Make("Box");
    Transform* other = Make("Other");
    // The order of these two calls matters. This tween was made first and so advances first: it
    // completes on the second frame, and its callback kills the other one before that one's turn.
    tweens.Move(box, {1, 0, 0}, 0.5f).OnComplete([&] { Tweens::Kill(other); });
    tweens.Move(other, {4, 0, 0}, 1).SetEase(Ease::Linear);

    world.Frames(2);
    EXPECT_EQ(other->position(), Vec3(1, 0, 0));  // advanced on the first frame only
    world.Frames(2);
    EXPECT_EQ(other->position(), Vec3(1, 0, 0));
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(Tweening, LoopsRestartOrGoBackAndForthAndEndWhereTheLastLoopEnds) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        std::vector<float> values;  // after each frame, 0.25 s apart
        bool completeAtEnd;
    };
    // A loop lasts two frames. At the end of a loop that is not the last, Restart already shows
    // the next loop's start, so its second value is 0 and not 1. An even number of Yoyo loops ends
    // back at 0, an odd number at 1, and -1 never completes.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {0.5f, 0, 0.5f, 1}, true},
        {"yoyo twice", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0}, true},
        {"yoyo three times", 3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}, true},
        {"yoyo forever", -1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0;
        Tween tween = tweens.Float(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
                          .SetEase(Ease::Linear)
                          .SetLoops(c.loops, c.type);
        for (size_t i = 0; i < c.values.size(); ++i) {
            world.Frames(1);
            EXPECT_EQ(value, c.values[i]) << "after frame " << i + 1;
        }
        EXPECT_EQ(tween.IsComplete(), c.completeAtEnd);
        // The endless tween has to be stopped before value goes out of scope, because its setter
        // writes there by reference.
        tween.Kill();
    }
}

TEST_F(Tweening, KillingALoopingTweenWithCompleteEndsWhereItsLastLoopWouldEnd) {
    float value = 0;
    Tween tween = tweens.Float(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1, 0.5f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, LoopType::Yoyo);
    // Three frames are 0.75 s: the second loop is halfway back from 1 to 0. Completing now must
    // give 0, where that loop ends, and not the tween's end value of 1.
    world.Frames(3);
    tween.Kill(true);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(tween.IsComplete());
}

// The handle is taken by value and lives in the routine's own frame, but the result is a
// reference, so the caller's variable has to outlive the routine.
Routine AwaitTween(Tween tween, int& resumedOnFrame) {
    co_await tween.WaitForCompletion();
    resumedOnFrame = Time::frameCount();
}

TEST_F(Tweening, WaitForCompletionResumesARoutineOnTheFrameTheTweenCompletesOrIsKilled) {
    struct Case {
        const char* name;
        int killOnFrame;  // 0: never killed
        int expected;     // frame on which the routine gets past its wait
    };
    for (Case c : {Case{"completes", 0, 4}, Case{"killed", 2, 2}}) {
        SCOPED_TRACE(c.name);
        world.Frames(1);
        // Frames are counted from here, because the world's counter runs on from one case to the
        // next.
        const int base = Time::frameCount();
        auto* host = world.CreateObject("Host")->AddComponent<Probe>();
        Tween tween = tweens.Move(host->transform(), {4, 0, 0}, 1);
        // With killOnFrame 0 the condition never holds: the host is created after frame base, so
        // its first Update already sees a later frame.
        host->onUpdate = [&] {
            if (Time::frameCount() == base + c.killOnFrame) tween.Kill();
        };
        int resumed = -1;
        host->StartRoutine(AwaitTween(tween, resumed));

        // Stopping one frame short shows that the routine is still waiting; the next frame must
        // release it, neither sooner nor later.
        world.Frames(c.expected - 1);
        EXPECT_EQ(resumed, -1);
        world.Frames(1);
        EXPECT_EQ(resumed, base + c.expected);
        // The hook refers to this iteration's variables, so the host must not live on into the
        // next case.
        world.Destroy(host->gameObject());
    }
}

TEST_F(Tweening, WaitingForATweenThatAlreadyEndedDoesNotWait) {
    auto* host = world.CreateObject("Host")->AddComponent<Probe>();
    Tween tween = tweens.Move(host->transform(), {4, 0, 0}, 1);
    tween.Kill();
    int resumed = -1;
    host->StartRoutine(AwaitTween(tween, resumed));
    // No frame has run, so the count is 0. StartRoutine ran the body at once and the wait did not
    // suspend it; a suspended routine would have left -1.
    EXPECT_EQ(resumed, 0);
}

TEST_F(Tweening, BadArgumentsAreRefusedWithAnErrorNamingThem) {
    Transform* box = Make("Box");
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* fragment;
    };
    // NaN has a row of its own because every ordered comparison with it is false, so a plain test
    // for a negative duration would let it through. The last two rows expect the error from the
    // setter, after the tween itself was made.
    const Case cases[] = {
        {"null transform", [&] { tweens.Move(nullptr, Vec3One, 1); }, "Tweens::Move: the transform is null"},
        {"negative duration", [&] { tweens.Scale(box, Vec3One, -1); }, "Tweens::Scale: duration -1 s"},
        {"NaN duration", [&] { tweens.Rotate(box, Vec3One, std::nanf("")); }, "Tweens::Rotate: duration nan s"},
        {"no setter", [&] { tweens.Float(box, [] { return 0.0f; }, nullptr, 1, 1); }, "Tweens::Float: the getter"},
        {"negative delay", [&] { tweens.Move(box, Vec3One, 1).SetDelay(-0.5f); }, "tween delay -0.5 s"},
        {"zero loops", [&] { tweens.Move(box, Vec3One, 1).SetLoops(0); }, "tween loop count 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            // Only a fragment is matched, so the rest of the message can change freely. An
            // exception of another type is not caught here and fails the test.
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace engine::testing
