// The camera mover: durations that do not depend on distance or angle, the optional rotation,
// the completion callback and routine, missing transforms, and stop / pause / resume of its own
// tweens only.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/Tweens.h"
#include "engine/app/World.h"
#include "engine/core/RoutineHost.h"
#include "engine/core/Transform.h"
#include "game/util/Mover.h"
#include "support/TestWorld.h"

namespace {

using engine::Ease;
using engine::Vec3;

class MoverTest : public ::testing::Test {
protected:
    // 20 frames a second: one second is 20 frames.
    MoverTest() : world(0.05) {
        from = world.CreateObject("Camera")->transform();
        to = world.CreateObject("View")->transform();
        to->SetEulerAngles({0, 90, 0});
    }
    // inverse(a) * b is the turn that leads from a to b. It is normalized because glm::angle
    // expects a unit quaternion.
    float Angle(engine::Quat a, engine::Quat b) { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }
    engine::testing::TestWorld world;
    engine::Transform* from;
    engine::Transform* to;
    Sources::Mover mover;
};

TEST_F(MoverTest, TheMoveTakesSpeedMoveSecondsWhateverTheDistance) {
    for (float distance : {100.0f, 1.0f}) {
        SCOPED_TRACE(distance);
        // The previous pass left the transform at its target, so each distance has to begin again
        // from the origin.
        from->SetPosition({0, 0, 0});
        to->SetPosition({distance, 0, 0});
        mover.Move(from, to, 1, 2, false, Ease::Linear, nullptr);

        world.Frames(11);  // the tween starts on its first advance, then runs 10 of its 20 frames
        // One frame covers a twentieth of the way, 0.05, so the tolerance of 0.06 allows for being
        // one frame off.
        EXPECT_NEAR(from->position().x / distance, 0.5f, 0.06f);
        world.Frames(10);
        EXPECT_EQ(from->position(), to->position());
    }
}

TEST_F(MoverTest, WithRotationTheRotationTakesSpeedRotateSecondsAndTheCallbackComesWithThePosition) {
    to->SetPosition({0, 0, 10});
    int completed = 0;
    mover.Move(from, to, 1, 2, true, Ease::Linear, [&] { ++completed; });

    world.Frames(21);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(from->position(), to->position());
    // After the starting frame, 20 of the rotation's 40 frames have run: half of the 90 degrees.
    // Each frame turns 2.25 degrees, so the tolerance of 5 covers about two frames.
    EXPECT_NEAR(Angle(from->rotation(), to->rotation()), 45.0f, 5.0f);
    world.Frames(20);
    EXPECT_NEAR(Angle(from->rotation(), to->rotation()), 0.0f, 0.01f);
    // The end of the rotation must not call back a second time; completion belongs to the position
    // tween alone.
    EXPECT_EQ(completed, 1);
}

TEST_F(MoverTest, WithoutRotationTheRotationIsLeftAlone) {
    mover.Move(from, to, 1, 2, false, Ease::Linear, nullptr);
    // 50 frames is longer than the rotation would need, so a rotation started by mistake would
    // show.
    world.Frames(50);
    EXPECT_EQ(from->rotation(), engine::Quat(1, 0, 0, 0));
}

TEST_F(MoverTest, AMissingTransformStartsNoTweenAndNeverCompletes) {
    struct Case {
        const char* label;
        bool fromMissing;
        bool destroyed;  // destroyed this frame rather than never given
    };
    engine::RoutineHost host(world.scheduler());
    for (Case c : {Case{"no from", true, false}, Case{"no to", false, false}, Case{"destroyed from", true, true},
                   Case{"destroyed to", false, true}}) {
        SCOPED_TRACE(c.label);
        engine::Transform* missing = nullptr;
        if (c.destroyed) {
            missing = world.CreateObject("Gone")->transform();
            // No frame runs between this and the moves below, so the pointer is not null and a
            // plain null test would not tell that the object is gone.
            world.Destroy(missing->gameObject());
        }
        engine::Transform* a = c.fromMissing ? missing : from;
        engine::Transform* b = c.fromMissing ? to : missing;
        bool completed = false;
        mover.Move(a, b, 1, 2, true, Ease::Linear, [&] { completed = true; });
        // This overload returns a routine instead of taking a callback. With a transform missing
        // it has nothing to wait for, so it is done as soon as it starts, before a frame has run.
        engine::Routine routine = host.StartRoutine(mover.Move(a, b, 1, 2, true, Ease::Linear));
        EXPECT_TRUE(routine.IsDone());
        EXPECT_EQ(world.tweens().ActiveCount(), 0u);
        world.Frames(30);
        EXPECT_FALSE(completed);
    }
}

TEST_F(MoverTest, TheRoutineEndsWhenThePositionTweenHasCompleted) {
    to->SetPosition({5, 0, 0});
    engine::RoutineHost host(world.scheduler());
    engine::Routine routine = host.StartRoutine(mover.Move(from, to, 1, 2, true, Ease::InOutSine));

    // 15 frames fall short of the 21 the position needs, and the 7 below bring the total to 22.
    // The rotation is only about half way by then, so the routine does not wait for it.
    world.Frames(15);
    EXPECT_FALSE(routine.IsDone());
    world.Frames(7);
    EXPECT_TRUE(routine.IsDone());
    EXPECT_EQ(from->position(), to->position());
}

TEST_F(MoverTest, StopKillsOnlyTheTweensOfTheMoveAndTheirCallbackNeverRuns) {
    to->SetPosition({10, 0, 0});
    // Shares its target with the move. Killing tweens by target instead of by the mover's own
    // handles would take this one down as well.
    engine::Tween scale = engine::Tweens::Scale(from, {2, 2, 2}, 1);
    bool completed = false;
    mover.Move(from, to, 1, 2, true, Ease::Linear, [&] { completed = true; });
    world.Frames(6);
    mover.Stop();
    Vec3 stoppedAt = from->position();
    // Long enough for both the move and the scale to finish had they been left running.
    world.Frames(30);

    EXPECT_FALSE(completed);
    EXPECT_EQ(from->position(), stoppedAt);
    // Guards against an empty pass: the move had really begun before it was stopped, at about a
    // quarter of the way.
    EXPECT_GT(stoppedAt.x, 0.0f);
    EXPECT_TRUE(scale.IsComplete());
}

TEST_F(MoverTest, PauseHoldsTheMoveAndResumeFinishesIt) {
    to->SetPosition({10, 0, 0});
    engine::Tween scale = engine::Tweens::Scale(from, {2, 2, 2}, 1);
    bool completed = false;
    mover.Move(from, to, 1, 2, false, Ease::Linear, [&] { completed = true; });
    world.Frames(6);
    mover.Pause();
    Vec3 pausedAt = from->position();
    world.Frames(30);
    EXPECT_EQ(from->position(), pausedAt);
    EXPECT_TRUE(scale.IsComplete());

    mover.Resume();
    // 6 frames before the pause and 16 after it make 22, one more than the move needs, so the 30
    // paused frames must not have counted.
    world.Frames(16);
    EXPECT_TRUE(completed);
    EXPECT_EQ(from->position(), to->position());
}

TEST_F(MoverTest, ANewMoveStopsThePreviousOne) {
    engine::Transform* other = world.CreateObject("Other")->transform();
    other->SetPosition({0, 4, 0});
    to->SetPosition({10, 0, 0});
    int firstCompleted = 0, secondCompleted = 0;
    mover.Move(from, to, 1, 2, false, Ease::Linear, [&] { ++firstCompleted; });
    world.Frames(5);
    // Starts from wherever the first move had got to. Were the first one still running, the two
    // would both write the position and its callback would raise firstCompleted.
    mover.Move(from, other, 1, 2, false, Ease::Linear, [&] { ++secondCompleted; });
    world.Frames(30);

    EXPECT_EQ(firstCompleted, 0);
    EXPECT_EQ(secondCompleted, 1);
    EXPECT_EQ(from->position(), other->position());
}

TEST_F(MoverTest, TheDurationsAreTheGivenSecondsForAnyDistanceOrAngle) {
    to->SetPosition({100, 0, 0});
    EXPECT_EQ(Sources::Mover::CalculateDurationMoving(from, to, 1.5f), 1.5f);
    // Moving from a transform to itself is a distance of zero, and the duration is still the given
    // one rather than zero.
    EXPECT_EQ(Sources::Mover::CalculateDurationMoving(from, from, 1.5f), 1.5f);
    EXPECT_EQ(Sources::Mover::CalculateDurationRotate(from, to, 2.0f), 2.0f);
    EXPECT_EQ(Sources::Mover::CalculateDurationRotate(from, from, 2.0f), 2.0f);
}

} // namespace
