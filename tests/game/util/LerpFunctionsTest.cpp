// The interpolation routines: eased and linear moves, turns the short and the long way, waits that
// switch things, and routines that end quietly when their object goes.
#include "game/util/LerpFunctions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/RoutineHost.h"
#include "engine/ui/Image.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;
using engine::testing::VecNear;
using Sources::LerpFunctions;

// Steps interpolation routines frame by frame and compares the values they write with
// hand-computed ones. A routine runs up to its first wait as soon as it is started, so an
// undelayed one of one second stands at t = 0.25 before the test advances a frame and reaches t =
// 1 three frames later. The tests count frames from there, and a delay shifts that first step. The
// doubled smooth step here is the ease expected of the eased routines, while the linear ones use
// plain t.
float Smooth(float t) { return engine::SmoothStep01(engine::SmoothStep01(t)); }

// Frames of a quarter second; the first frame has run, so a routine's first step moves by 0.25 too.
class Lerp : public ::testing::Test {
protected:
    Lerp() {
        world.time().maximumDeltaTime = 0.25f;
        // Running a frame first gives the clock a delta of 0.25; a routine started before it would
        // have no such delta for its immediate first step.
        world.Frames(1);
    }
    engine::Transform* Object(const std::string& name, Vec3 position = Vec3(0)) {
        engine::Transform* t = world.CreateObject(name)->transform();
        t->SetPosition(position);
        return t;
    }
    // The scheduler then resumes the routine once a frame; the returned handle lets a test ask
    // whether it has ended.
    engine::Routine Run(engine::Routine routine) { return host.StartRoutine(std::move(routine)); }

    engine::testing::TestWorld world{0.25};
    engine::RoutineHost host{world.scheduler()};
};

TEST_F(Lerp, AOneSecondMoveLandsExactlyOnItsEndAtTheFourthStepAndEndsAtTheFifth) {
    engine::Transform* box = Object("Box", {0, 0, 0});
    engine::Routine move = Run(LerpFunctions::Movement(box, {8, 4, 0}, 1));
    // The first entry is read before any frame has run and already holds the step to t = 0.25, so
    // index i belongs to t = 0.25 · (i + 1).
    std::vector<Vec3> steps{box->position()};
    for (int i = 0; i < 3; ++i) {
        world.Frames(1);
        steps.push_back(box->position());
    }
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(VecNear(steps[i], Vec3(8, 4, 0) * Smooth(0.25f * (i + 1)))) << i;
    // Compared exactly, not within a tolerance: the last step has to land on the target itself.
    EXPECT_EQ(steps[3], Vec3(8, 4, 0));
    // Having landed, the routine still waits for a frame, and finds that it has nothing left to do
    // only when it is resumed.
    EXPECT_FALSE(move.IsDone());
    world.Frames(1);
    EXPECT_TRUE(move.IsDone());
}

TEST_F(Lerp, EachMoveChangesItsOwnPropertyWithItsOwnEaseAfterItsDelay) {
    // Under a parent at (10, 0, 0): world and local positions differ. Each case is read when the
    // routine is half way (two steps of 0.25 of one second after its delay).
    struct Case {
        const char* name;
        std::function<engine::Routine(engine::Transform*)> make;
        float delay;
        std::function<Vec3(engine::Transform*)> read;
        float k;
    };
    auto world_ = [](engine::Transform* t) { return t->position(); };
    auto local = [](engine::Transform* t) { return t->localPosition(); };
    auto scale = [](engine::Transform* t) { return t->localScale(); };
    const Vec3 to{4, 0, 0};
    std::vector<Case> cases{
        {"Movement", [&](auto* t) { return LerpFunctions::Movement(t, to, 1); }, 0, world_, Smooth(0.5f)},
        {"MovementWithDelay", [&](auto* t) { return LerpFunctions::MovementWithDelay(t, to, 1, 0.5f); }, 0.5f, world_, Smooth(0.5f)},
        {"LinearMovement", [&](auto* t) { return LerpFunctions::LinearMovement(t, to, 1); }, 0, world_, 0.5f},
        {"LinearMovementWithDelay", [&](auto* t) { return LerpFunctions::LinearMovementWithDelay(t, to, 1, 1); }, 1, world_, 0.5f},
        {"LocalMovement", [&](auto* t) { return LerpFunctions::LocalMovement(t, to, 1); }, 0, local, Smooth(0.5f)},
        {"LocalMovementWithDelay", [&](auto* t) { return LerpFunctions::LocalMovementWithDelay(t, to, 1, 0.5f); }, 0.5f, local, Smooth(0.5f)},
        {"LocalLinearMovement", [&](auto* t) { return LerpFunctions::LocalLinearMovement(t, to, 1); }, 0, local, 0.5f},
        {"LocalLinearMovementWithDelay", [&](auto* t) { return LerpFunctions::LocalLinearMovementWithDelay(t, to, 1, 0.5f); }, 0.5f, local, 0.5f},
        {"LocalScale", [&](auto* t) { return LerpFunctions::LocalScale(t, to, 1); }, 0, scale, Smooth(0.5f)},
        {"LocalScaleWithDelay", [&](auto* t) { return LerpFunctions::LocalScaleWithDelay(t, to, 1, 0.5f); }, 0.5f, scale, Smooth(0.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* parent = Object("Parent", {10, 0, 0});
        engine::Transform* box = Object("Box");
        // Passing false keeps the local pose, so the box is at local 0 but world x = 10. Half way
        // to 4 is then x = 7 for a linear world move and x = 2 for a linear local one, which tells
        // the two kinds apart.
        box->SetParent(parent, false);
        box->SetLocalScale(Vec3(0));
        // Read after parenting and scaling, because the expected half-way value is measured from
        // this point.
        const Vec3 start = c.read(box);
        engine::Routine routine = Run(c.make(box));
        if (c.delay > 0) {
            // Stops one frame short of the end of the delay: 0.5 s is two frames, so one passes
            // here, and for 1 s three pass.
            world.Frames(static_cast<int>(c.delay / 0.25f) - 1);
            EXPECT_EQ(c.read(box), start) << "still waiting";
            world.Frames(1);  // the delay is over: the first step
        }
        // Delayed or not, the routine has made exactly one step by now, so this frame brings it to
        // t = 0.5.
        world.Frames(1);
        EXPECT_TRUE(VecNear(c.read(box), start + (to - start) * c.k));
        world.Frames(2);
        EXPECT_EQ(c.read(box), to);
        world.Frames(1);
        EXPECT_TRUE(routine.IsDone());
        // Takes the child with it, so the next case starts with fresh objects of the same names.
        world.Destroy(parent);
    }
}

TEST_F(Lerp, ATimeOfZeroLandsInTheFirstStep) {
    engine::Transform* box = Object("Box", {1, 1, 1});
    world.time().timeScale = 0;  // not even a frame delta is needed
    // The zero time scale takes effect with this frame, which leaves a delta of 0 for the routine
    // started next.
    world.Frames(1);
    Run(LerpFunctions::Movement(box, {5, 5, 5}, 0));
    // No frame runs between the start and this check, so the landing has to happen inside the
    // start itself.
    EXPECT_EQ(box->position(), Vec3(5, 5, 5));
}

TEST_F(Lerp, AMoveWhoseObjectIsDestroyedEndsAtItsNextStep) {
    engine::Transform* box = Object("Box");
    engine::Routine move = Run(LerpFunctions::Movement(box, {8, 0, 0}, 1));
    engine::Routine waiting = Run(LerpFunctions::LocalScaleWithDelay(Object("Other"), Vec3(2), 1, 1));
    world.Destroy(box->gameObject());
    world.Destroy(world.Find("Other"));
    world.Frames(1);
    EXPECT_TRUE(move.IsDone());
    // Five frames, or 1.25 s, have now passed, enough to outlast the one-second delay; the routine
    // must end without touching its destroyed object.
    world.Frames(4);
    EXPECT_TRUE(waiting.IsDone());
}

TEST_F(Lerp, TurnsGoTheShortWayUnlessTheyInterpolateThePlainAngles) {
    struct Case {
        const char* name;
        std::function<engine::Routine(engine::Transform*)> make;
        float halfwayYaw;
        bool local;
    };
    // From 350° to 10° the short way is 20° through 0, so half way is 0. Interpolating the plain
    // numbers goes down through 180 instead.
    std::vector<Case> cases{
        {"RotationEuler", [](auto* t) { return LerpFunctions::RotationEuler(t, {0, 10, 0}, 1); }, 0, false},
        {"RotationLocalEuler", [](auto* t) { return LerpFunctions::RotationLocalEuler(t, {0, 10, 0}, 1); }, 0, true},
        {"RotationEulerAngle", [](auto* t) { return LerpFunctions::RotationEulerAngle(t, {0, 10, 0}, 1, 0.01f); }, 180, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Transform* parent = Object("Parent");
        // A turned parent makes local and world yaw differ by 90°, so a routine that wrote the
        // wrong one would miss its expected angle.
        parent->SetEulerAngles({0, 90, 0});
        engine::Transform* arrow = Object("Arrow");
        arrow->SetParent(parent);
        if (c.local) arrow->SetLocalEulerAngles({0, 350, 0});
        else arrow->SetEulerAngles({0, 350, 0});
        auto yaw = [&] { return c.local ? arrow->localEulerAngles().y : arrow->eulerAngles().y; };
        Run(c.make(arrow));
        world.Frames(1);
        // The difference is taken around the circle, so a yaw read as 359.9999 still counts as
        // close to 0.
        EXPECT_NEAR(engine::DeltaAngle(yaw(), c.halfwayYaw), 0, 1e-3f);
        world.Frames(2);
        EXPECT_NEAR(engine::DeltaAngle(yaw(), 10), 0, 1e-3f);
        world.Destroy(parent);
    }
}

TEST_F(Lerp, ATurnWithAnAccuracyStopsOnceThatCloseAndAPlainTurnRunsOneStepPastTheEnd) {
    engine::Transform* near = Object("Near");
    engine::Routine accurate = Run(LerpFunctions::RotationEulerWithDelay(near, {0, 90, 0}, 1, 0, 50));
    engine::Transform* far = Object("Far");
    // Without a delay this one takes its first step to 22.5 right here and stays a step ahead of
    // the other.
    engine::Routine plain = Run(LerpFunctions::RotationEuler(far, {0, 90, 0}, 1));
    world.Frames(1);  // the delay of 0 still waits for this frame: the first step, 22.5
    world.Frames(1);  // 45 and 22.5 from the target: not more than 50 away, so no further step
    world.Frames(1);
    EXPECT_TRUE(accurate.IsDone());
    EXPECT_NEAR(near->eulerAngles().y, 45, 1e-3f);
    EXPECT_NEAR(far->eulerAngles().y, 90, 1e-3f);  // t = 1 has landed, and t ≤ 1 allows one more step
    // This is the extra step: t passes 1, the yaw stays at 90, and only the next resume sees that
    // the loop is over.
    world.Frames(1);
    EXPECT_FALSE(plain.IsDone());
    world.Frames(1);
    EXPECT_TRUE(plain.IsDone());
    EXPECT_NEAR(far->eulerAngles().y, 90, 1e-3f);
}

TEST_F(Lerp, SwitchesWaitTheirTimeAndThenActOnWhatStillExists) {
    engine::GameObject* lamp = world.CreateObject("Lamp");
    engine::GameObject* sign = world.CreateObject("Sign");
    sign->SetActive(false);
    auto* animator = world.CreateObject("Dancer")->AddComponent<engine::Animator>();
    Run(LerpFunctions::Deactivate(lamp, 0.5f));
    Run(LerpFunctions::Activate(sign, 0.5f));
    Run(LerpFunctions::WorkingAnimator(animator->transform(), 0.5f, false));
    engine::GameObject* gone = world.CreateObject("Gone");
    // Its object is destroyed during the wait, so the routine has to notice that when the wait
    // ends and finish without activating anything.
    engine::Routine late = Run(LerpFunctions::Activate(gone, 0.25f));
    world.Destroy(gone);
    world.Frames(1);
    // One frame is 0.25 s, half the wait, so nothing has switched yet; the second frame completes
    // the 0.5 s.
    EXPECT_TRUE(lamp->activeSelf());
    EXPECT_TRUE(late.IsDone());
    world.Frames(1);
    EXPECT_FALSE(lamp->activeSelf());
    EXPECT_TRUE(sign->activeSelf());
    EXPECT_FALSE(animator->enabled());
}

TEST_F(Lerp, FillsFadesDragAndCameraSizeEaseFromWhereTheyStart) {
    auto* image = world.CreateObject("Bar")->AddComponent<engine::Image>();
    image->SetFillAmount(0);
    auto* fading = world.CreateObject("Fade")->AddComponent<engine::Image>();
    fading->color = {0.2f, 0.4f, 0.6f, 1};
    auto* body = world.CreateObject("Body")->AddComponent<engine::Rigidbody>();
    body->drag = 2;
    auto* camera = world.CreateObject("Camera")->AddComponent<engine::Camera>();
    // A value far from the range: the size has to ease from the start passed to the routine, 4,
    // and not from the camera's current one.
    camera->orthographicSize = 99;
    Run(LerpFunctions::ImageSmoothFiller(image, 1, 1));
    Run(LerpFunctions::ImageSmoothAlpha(fading, 0, 1));
    Run(LerpFunctions::ChangeRbDragWithDelay(0.25f, body, 6, 1));
    Run(LerpFunctions::ChangeOrthoCameraSize(camera, 4, 8, 1));
    fading->color.r = 0.9f;  // colours change while the alpha fades: they are kept
    world.Frames(1);  // fills and sizes half way; the drag waited a frame first
    EXPECT_FLOAT_EQ(image->fillAmount(), Smooth(0.5f));
    EXPECT_FLOAT_EQ(fading->color.a, 1 - Smooth(0.5f));
    EXPECT_EQ(engine::Vec3(fading->color), engine::Vec3(0.9f, 0.4f, 0.6f));
    // The drag moves linearly and has made one step since its delay: 2 + (6 - 2) · 0.25 = 3.
    EXPECT_FLOAT_EQ(body->drag, 3);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4 + 4 * Smooth(0.5f));
    world.Frames(2);
    EXPECT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(fading->color.a, 0);
    EXPECT_EQ(camera->orthographicSize, 8);
    // The drag runs one frame behind the others because of its delay, so it lands here.
    world.Frames(1);
    EXPECT_EQ(body->drag, 6);
}

TEST_F(Lerp, AMoveOntoATransformFollowsItAndLandsWhereItIsAtTheEnd) {
    engine::Transform* ball = Object("Ball");
    engine::Transform* cup = Object("Cup", {4, 0, 0});
    engine::Routine routine = Run(LerpFunctions::MovementFolliwingTransform(ball, cup, 1));
    world.Frames(1);
    // Moved at half time. The ball can land on (4, 4, 0) only if the routine reads the cup's
    // position again at its later steps.
    cup->SetPosition({4, 4, 0});
    world.Frames(2);
    EXPECT_EQ(ball->position(), Vec3(4, 4, 0));
    world.Destroy(cup->gameObject());
    world.Frames(1);
    EXPECT_TRUE(routine.IsDone());
}

TEST_F(Lerp, LookingOnlyAboutTheVerticalTurnsTwoPercentPerStepAndLevelsTheLooker) {
    engine::Transform* head = Object("Head");
    head->SetEulerAngles({30, 0, 10});
    engine::Transform* target = Object("Target", {10, 5, 0});  // at yaw 90
    Run(LerpFunctions::LookAtObjectForWhile(head, target, 1, true));
    // The start has made one step: 2% of the 90° still to turn is 1.8°. Pitch and roll go to 0 at
    // once, and the target's height is ignored.
    EXPECT_TRUE(VecNear(head->eulerAngles(), {0, 1.8f, 0}, 1e-3f));
    world.Frames(1);
    // Each step takes 2% of what remains, so the second adds 0.02 · 88.2 = 1.764 and gives 3.564.
    EXPECT_TRUE(VecNear(head->eulerAngles(), {0, 1.8f + 0.02f * (90 - 1.8f), 0}, 1e-3f));

    engine::Transform* eye = Object("Eye");
    engine::Routine looking = Run(LerpFunctions::LookAtObjectForWhile(eye, target, 0.5f, false));
    // Without the restriction the looker faces the target fully in the first step, its height
    // included.
    EXPECT_TRUE(VecNear(eye->forward(), glm::normalize(Vec3(10, 5, 0)), 1e-4f));
    world.Frames(2);
    EXPECT_TRUE(looking.IsDone());
}

} // namespace
