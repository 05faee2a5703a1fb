/*
 * Pins down the maths conventions that scene code depends on: which way the axes point, how
 * quaternions are laid out, the sign and order of rotations, and the rules for ranges and
 * clamping. Most tests walk a table of hand-worked cases, so a failure names the input that broke.
 * Rotations are compared through what they do to vectors, by SameRotation or VecNear, and angles
 * that may land on either side of 0 through AngularGap. The tests share no state and can run in
 * any order.
 */
#include "engine/math/Math.h"
#include "support/VecNear.h"

#include "engine/base/Errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

using engine::testing::VecNear;


// Same rotation (q and -q are the same), checked by what they do to the three axes.
::testing::AssertionResult SameRotation(Quat actual, Quat expected, float tolerance = 1e-4f) {
    // A unit quaternion enters the rotated vector twice, as q and as its conjugate, so the signs
    // of q and -q cancel and both pass. Three axes are needed because one alone would miss a turn
    // about itself: a roll about +Z leaves (0, 0, 1) where it is.
    for (Vec3 axis : {Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}) {
        // VecNear's result already explains the mismatch; the streamed axis is appended, and the
        // first axis that differs ends the check.
        auto r = VecNear(actual * axis, expected * axis, tolerance);
        if (!r) return r << " for axis (" << axis.x << ", " << axis.y << ", " << axis.z << ")";
    }
    return ::testing::AssertionSuccess();
}

// Difference of two angles in degrees, modulo 360, in [0, 180].
float AngularGap(float a, float b) {
    // For 350 and 10 the raw difference is 340, which folds to 20. For 359.9999 and 0 it folds to
    // about 0.0001, so an angle just below a full turn counts as close to 0.
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

TEST(MathConventions, AxesAndQuaternionComponents) {
    EXPECT_EQ(Vec3Up, Vec3(0, 1, 0));
    EXPECT_EQ(Vec3Right, Vec3(1, 0, 0));
    EXPECT_EQ(Vec3Forward, Vec3(0, 0, 1));
    // LookRotation builds right = up x forward, so the named axes must agree with it.
    EXPECT_TRUE(VecNear(glm::cross(Vec3Up, Vec3Forward), Vec3Right, 0.0f));

    // Four different values make a swapped component visible. The order here is x, y, z, w, while
    // GLM's own constructor takes w first by default, so code that builds quaternions must not mix
    // the two. The values are only stored, which is why exact comparison works.
    const Quat q = MakeQuat(0.1f, 0.2f, 0.3f, 0.9f);
    EXPECT_EQ(q.x, 0.1f);
    EXPECT_EQ(q.y, 0.2f);
    EXPECT_EQ(q.z, 0.3f);
    EXPECT_EQ(q.w, 0.9f);
    EXPECT_TRUE(SameRotation(QuatIdentity(), MakeQuat(0, 0, 0, 1), 0.0f));
}

TEST(MathConventions, RotationsAboutTheAxesTurnTheExpectedWay) {
    struct Case {
        Vec3 axis;
        float degrees;
        Vec3 input;
        Vec3 expected;
    };
    // The rows fix the sign of a positive turn about each axis: about Y it takes +Z to +X, about X
    // it takes +Y to +Z, and about Z it takes +X to +Y. Flipping the sign of the angle or the
    // order of the axes breaks at least one row.
    const std::vector<Case> cases = {
        {{0, 1, 0}, 90, {0, 0, 1}, {1, 0, 0}},     // turning right: forward becomes right
        {{0, 1, 0}, -90, {0, 0, 1}, {-1, 0, 0}},
        {{0, 1, 0}, 180, {1, 0, 0}, {-1, 0, 0}},   // a tile turned round: its right is world left
        {{1, 0, 0}, 90, {0, 0, 1}, {0, -1, 0}},    // pitching down by +X
        {{1, 0, 0}, 90, {0, 1, 0}, {0, 0, 1}},
        {{0, 0, 1}, 90, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, 90, {0, 1, 0}, {-1, 0, 0}},
        {{0, 2, 0}, 90, {0, 0, 1}, {1, 0, 0}},     // axis length does not matter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees");
        EXPECT_TRUE(VecNear(Rotate(AngleAxis(c.degrees, c.axis), c.input), c.expected, 1e-6f));
    }
    // A zero axis has no direction to normalise. The result must be the identity, not NaN,
    // whatever the angle.
    EXPECT_TRUE(SameRotation(AngleAxis(45, Vec3Zero), QuatIdentity(), 0.0f));
}

TEST(MathConventions, TileTurnedHalfWayRoundAboutY) {
    // A half turn about Y negates x and z and keeps y. The small tolerances allow for pi not being
    // exact in float, which leaves a tiny remainder where a 0 is expected.
    const Quat tile = Euler(0, 180, 0);
    EXPECT_TRUE(VecNear(TransformDirection(tile, Vec3Right), Vec3(-1, 0, 0), 1e-6f));
    EXPECT_TRUE(VecNear(TransformDirection(tile, Vec3Forward), Vec3(0, 0, -1), 1e-6f));
    // Its local point one unit to the right sits one unit to the left of its position.
    EXPECT_TRUE(VecNear(TransformPoint({5, 0, 20}, tile, Vec3One, {1, 0, 0}), {4, 0, 20}, 1e-5f));
}

TEST(MathConventions, EulerAppliesZThenXThenY) {
    EXPECT_TRUE(VecNear(Euler(0, 90, 0) * Vec3Forward, Vec3Right, 1e-6f));
    // Z first turns +X to +Y, then X turns +Y to +Z (the other order would leave +Y).
    EXPECT_TRUE(VecNear(Euler(90, 0, 90) * Vec3Right, Vec3Forward, 1e-6f));
    // X first turns +Y to +Z, then Y turns +Z to +X (the other order would give +Z).
    EXPECT_TRUE(VecNear(Euler(90, 90, 0) * Vec3Up, Vec3Right, 1e-6f));

    // No angle here is a multiple of 90, so an exchanged order or sign cannot hide behind a
    // symmetry.
    const std::vector<Vec3> angles = {{30, 40, 50}, {-75, 10, 160}, {5, -120, -33}};
    for (Vec3 a : angles) {
        SCOPED_TRACE(::testing::Message() << a.x << ", " << a.y << ", " << a.z);
        // In a quaternion product the rightmost factor acts on the vector first, so this applies
        // Z, then X, then Y. Both overloads of Euler are held to it.
        const Quat composed = AngleAxis(a.y, Vec3Up) * AngleAxis(a.x, Vec3Right) * AngleAxis(a.z, Vec3Forward);
        EXPECT_TRUE(SameRotation(Euler(a), composed, 1e-5f));
        EXPECT_TRUE(SameRotation(Euler(a.x, a.y, a.z), composed, 1e-5f));
    }
}

// Angles are not unique, so the table fixes which triple comes back: each component in [0, 360)
// and, away from the poles, the input wrapped by whole turns. For example -30 becomes 330, and 400
// becomes 40.
TEST(MathConventions, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vec3 input;
        Vec3 expected;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 40, 50}, {30, 40, 50}},
        {{-30, -40, -50}, {330, 320, 310}},
        {{10, -170, 200}, {10, 190, 200}},
        {{-89, 45, 10}, {271, 45, 10}},
        {{89, 300, 359}, {89, 300, 359}},
        {{45, 400, -400}, {45, 40, 320}},
        {{0, 360, 720}, {0, 0, 0}},
        // At the poles only y - z (pitch +90) or y + z (pitch -90) is defined; z comes back as 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.input.x << ", " << c.input.y << ", " << c.input.z);
        const Vec3 out = EulerAngles(Euler(c.input));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
            // The range checks above are strict, while the value is compared around the circle. An
            // expected 0 may come back as 359.9999 after rounding; that is in range and only
            // 0.0001 away.
            EXPECT_LT(AngularGap(out[i], c.expected[i]), 1e-3f) << "component " << i << " = " << out[i];
        }
    }
}

// Close to a pole, tiny rounding errors move y and z by large amounts, and a pitch beyond 90 comes
// back as a different triple. The check is therefore that rebuilding from the angles gives the
// same rotation, not the same numbers.
TEST(MathConventions, EulerAnglesGiveBackTheSameRotationNearPolesAndBeyond) {
    const std::vector<Vec3> inputs = {
        {89.9f, 30, 20},  {-89.9f, 30, 20}, {89.999f, -70, 110}, {-89.999f, 250, 5},
        {90.001f, 12, 34}, {120, 0, 0},     {200, 45, -60},      {-135, 710, 1000},
    };
    for (Vec3 input : inputs) {
        SCOPED_TRACE(::testing::Message() << input.x << ", " << input.y << ", " << input.z);
        const Quat q = Euler(input);
        const Vec3 out = EulerAngles(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(std::isfinite(out[i]));
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
        // Pitch is reported only in the upward or downward quarter turn. An input of (120, 0, 0)
        // cannot come back as it is; the same rotation is (60, 180, 180).
        EXPECT_TRUE(out.x <= 90.0f || out.x >= 270.0f) << out.x;
        EXPECT_TRUE(SameRotation(Euler(out), q, 1e-4f));
    }
}

TEST(MathConventions, EulerAnglesNormalisesItsInput) {
    const Quat q = Euler(30, 40, 50);
    // Tripling each component makes a product of two of them 9 times as large. Reading the sine of
    // the 30 degree pitch without normalising would give 4.5 instead of 0.5, which no angle has.
    const Quat scaled = MakeQuat(q.x * 3, q.y * 3, q.z * 3, q.w * 3);
    EXPECT_TRUE(VecNear(EulerAngles(scaled), {30, 40, 50}, 1e-3f));
}

TEST(MathConventions, LookRotationPointsForwardAndKeepsUpUp) {
    // The directions are deliberately not all unit length, such as (3, 4, 12) with length 13, and
    // none is vertical, so the default up always gives a usable right axis.
    const std::vector<Vec3> forwards = {
        {0, 0, 1}, {1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {-0.3f, 0, 1}, {3, 4, 12}, {0.2f, -0.9f, 0.1f},
    };
    for (Vec3 f : forwards) {
        SCOPED_TRACE(::testing::Message() << f.x << ", " << f.y << ", " << f.z);
        const Quat q = LookRotation(f);
        EXPECT_NEAR(glm::length(glm::vec4(q.x, q.y, q.z, q.w)), 1.0f, 1e-5f);
        EXPECT_TRUE(VecNear(q * Vec3Forward, glm::normalize(f), 1e-5f));
        // Local right stays level and local up leans towards world up.
        EXPECT_NEAR((q * Vec3Right).y, 0.0f, 1e-5f);
        // A level right axis alone would also allow the upside-down answer; the sign of up.y rules
        // that out.
        EXPECT_GT((q * Vec3Up).y, 0.0f);
    }
    // Two directions with a known answer: +X is a 90 degree turn about up, and +Z is no turn, even
    // at length 5.
    EXPECT_TRUE(SameRotation(LookRotation({1, 0, 0}), AngleAxis(90, Vec3Up)));
    EXPECT_TRUE(SameRotation(LookRotation({0, 0, 5}), QuatIdentity()));
}

TEST(MathConventions, LookRotationTowardsTheLeftHasNegativeY) {
    const Quat q = LookRotation({-0.3f, 0, 1});
    // Looking 0.3 to the left for each 1 ahead is a yaw of about -16.7 degrees, so y is the sine
    // of half of that, about -0.145. This line and the next together also require w to be
    // positive.
    EXPECT_LT(q.y, 0.0f);
    EXPECT_LT(q.y * q.w, 0.0f);  // independent of the quaternion's overall sign
    EXPECT_GT(LookRotation({0.3f, 0, 1}).y * LookRotation({0.3f, 0, 1}).w, 0.0f);
}

TEST(MathConventions, LookRotationUsesTheGivenUp) {
    const Vec3 tiltedUp = glm::normalize(Vec3(1, 1, 0));
    // The given up is not unit length but is already at right angles to the forward direction, so
    // local up must land on it exactly once normalised. With a slanted up, only its part
    // perpendicular to forward could be kept.
    const Quat q = LookRotation(Vec3Forward, Vec3(3, 3, 0));
    EXPECT_TRUE(VecNear(q * Vec3Forward, Vec3Forward, 1e-5f));
    EXPECT_TRUE(VecNear(q * Vec3Up, tiltedUp, 1e-5f));
}

TEST(MathConventions, LookRotationDegenerateInputs) {
    // With no direction to look in, the answer is the identity and not an error.
    EXPECT_TRUE(SameRotation(LookRotation(Vec3Zero), QuatIdentity(), 0.0f));
    struct Case {
        Vec3 forward;
        Vec3 up;
    };
    // In these rows up is parallel to forward or zero, so up x forward vanishes and gives no right
    // axis. The roll is then free, so the loop asks only for finite components and the correct
    // forward direction.
    const std::vector<Case> cases = {
        {{0, 1, 0}, {0, 1, 0}}, {{0, -1, 0}, {0, 1, 0}}, {{0, 5, 0}, {0, 1, 0}},
        {{0, 0, -1}, {0, 0, 1}}, {{0, 0, 1}, {0, 0, 1}}, {{1, 2, 3}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.forward.x << ", " << c.forward.y << ", " << c.forward.z);
        const Quat q = LookRotation(c.forward, c.up);
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(q[i]));
        EXPECT_TRUE(VecNear(q * Vec3Forward, glm::normalize(c.forward), 1e-5f));
    }
    // Looking straight up pitches back about +X; right stays right.
    EXPECT_TRUE(SameRotation(LookRotation(Vec3Up), AngleAxis(-90, Vec3Right)));
}

TEST(MathConventions, DeltaAngleIsTheShortestSignedDifference) {
    struct Case {
        float a, b, expected;
    };
    // The result is b - a brought into (-180, 180]. From 170 to -170 the raw -340 becomes 20, and
    // from 0 to 181 it becomes -179. A half turn is reported as +180 from either side.
    const std::vector<Case> cases = {
        {10, 30, 20},   {30, 10, -20},  {350, 10, 20},   {10, 350, -20},   {0, 180, 180},
        {0, -180, 180}, {0, 540, 180},  {-720, 45, 45},  {170, -170, 20},  {90, 90, 0},
        {0, 181, -179}, {1080, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
    }
}

TEST(MathConventions, LerpAngleTakesTheShortWay) {
    struct Case {
        float a, b, t, expected;
    };
    // The step follows the shortest signed difference and t is held to [0, 1]. From 0 to 270 the
    // difference is -90, so halfway is -45, the same as 315. At t = 2 the result stays at the
    // target.
    const std::vector<Case> cases = {
        {350, 10, 0.5f, 0}, {10, 350, 0.5f, 0}, {350, 10, 0.25f, 355}, {0, 90, 2, 90},
        {0, 90, -1, 0},     {0, 270, 0.5f, 315}, {-10, 30, 0.5f, 10},
    };
    for (const Case& c : cases) {
        // The comparison runs modulo 360 because halfway from 350 to 10 may be written as 0 or as
        // 360, and both are the same heading.
        EXPECT_LT(AngularGap(LerpAngle(c.a, c.b, c.t), c.expected), 1e-4f)
            << c.a << " -> " << c.b << " at " << c.t << " gave " << LerpAngle(c.a, c.b, c.t);
    }
}

TEST(MathConventions, RepeatWrapAngleAndClamps) {
    struct RepeatCase {
        float t, length, expected;
    };
    for (const RepeatCase& c : std::vector<RepeatCase>{
             {370, 360, 10}, {-10, 360, 350}, {720, 360, 0}, {2.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}, {3, 5, 3}}) {
        EXPECT_NEAR(Repeat(c.t, c.length), c.expected, 1e-4f) << c.t << " mod " << c.length;
    }
    // Adding 360 to -1e-9 in float rounds to exactly 360, since neighbouring floats there are
    // about 3e-5 apart. The upper bound is exclusive, so that rounded value must not get out.
    const float wrapped = Repeat(-1e-9f, 360);
    EXPECT_GE(wrapped, 0.0f);
    EXPECT_LT(wrapped, 360.0f);
    EXPECT_THROW(Repeat(1, 0), ArgumentError);

    struct WrapCase {
        float a, expected;
    };
    // Whole turns are dropped and results above 180 lose another 360, but negative angles keep
    // their sign: -190 stays -190, where DeltaAngle(0, -190) would give 170. Callers cannot rely
    // on a lower bound of -180.
    for (const WrapCase& c : std::vector<WrapCase>{
             {190, -170}, {180, 180}, {540, 180}, {725, 5}, {370, 10}, {-30, -30}, {-190, -190}, {-400, -40}}) {
        EXPECT_NEAR(WrapAngle(c.a), c.expected, 1e-4f) << c.a;
    }
}

TEST(MathConventions, ScalarInterpolation) {
    struct Case {
        float a, b, t, lerp, unclamped;
    };
    // Lerp holds t to [0, 1] while LerpUnclamped extrapolates: from 0 to 10 at 1.5 they give 10
    // and 15. The vector overloads must follow the same rule in each component.
    for (const Case& c : std::vector<Case>{
             {0, 10, 0.25f, 2.5f, 2.5f}, {0, 10, 1.5f, 10, 15}, {0, 10, -0.5f, 0, -5}, {4, -4, 0.75f, -2, -2}}) {
        EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.t), c.lerp);
        EXPECT_FLOAT_EQ(LerpUnclamped(c.a, c.b, c.t), c.unclamped);
        EXPECT_TRUE(VecNear(Lerp(Vec3(c.a), Vec3(c.b), c.t), Vec3(c.lerp), 1e-6f));
        EXPECT_TRUE(VecNear(LerpUnclamped(Vec3(c.a), Vec3(c.b), c.t), Vec3(c.unclamped), 1e-6f));
    }

    struct InverseCase {
        float a, b, value, expected;
    };
    // The fraction is (value - a) / (b - a), held to [0, 1]. It also works for a falling range:
    // (12.5 - 20) / (10 - 20) = 0.75. Equal ends give 0 instead of a division by zero.
    for (const InverseCase& c : std::vector<InverseCase>{
             {10, 20, 15, 0.5f}, {10, 20, 25, 1}, {10, 20, 0, 0}, {20, 10, 12.5f, 0.75f}, {5, 5, 5, 0}}) {
        EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.value), c.expected);
    }

    struct StepCase {
        float t, smooth, clamped;
    };
    // The smooth column is t²(3 - 2t) after clamping: at 0.25 that is 0.0625 · 2.5 = 0.15625.
    for (const StepCase& c : std::vector<StepCase>{
             {0.5f, 0.5f, 0.5f}, {0.25f, 0.15625f, 0.25f}, {0.75f, 0.84375f, 0.75f}, {-1, 0, 0}, {2, 1, 1}}) {
        EXPECT_FLOAT_EQ(SmoothStep01(c.t), c.smooth) << c.t;
        EXPECT_FLOAT_EQ(Clamp01(c.t), c.clamped) << c.t;
    }
}

TEST(MathConventions, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // maxDelta is a distance, so the direction comes from the target: 10 towards 0 by 3 gives 7.
    // From 9.5 a step of 1 would pass 10 and stops there instead.
    for (const Case& c : std::vector<Case>{
             {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, -10, 4, -4}, {9.5f, 10, 1, 10}}) {
        EXPECT_FLOAT_EQ(MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
    // The vector form limits the length of the step, not each component: the distance is 5, so a
    // step of 2 covers 2/5 of (3, 4, 0).
    EXPECT_TRUE(VecNear(MoveTowards(Vec3Zero, Vec3(3, 4, 0), 2), {1.2f, 1.6f, 0}, 1e-6f));
    EXPECT_TRUE(VecNear(MoveTowards(Vec3Zero, Vec3(3, 4, 0), 10), {3, 4, 0}, 0.0f));
    // With no distance left there is no direction to divide out; the target comes back, not NaN.
    EXPECT_TRUE(VecNear(MoveTowards(Vec3(1, 1, 1), Vec3(1, 1, 1), 1), {1, 1, 1}, 0.0f));
}

TEST(MathConventions, Approximately) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_TRUE(Approximately(0.0f, 0.0f));
    // The margin grows with the values: 0.5 on a million is a relative gap of 5e-7 and passes,
    // while 1e-6 on 1e-3 is a gap of 1e-3 and fails. Next to zero there is hardly any margin.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1.0f, 1.00001f));
    EXPECT_FALSE(Approximately(1e-3f, 1.001e-3f));
    EXPECT_FALSE(Approximately(0.0f, 1e-30f));
}

TEST(MathConventions, AngleBetweenRotations) {
    struct Case {
        Quat a, b;
        float expected;
    };
    const Quat tenY = AngleAxis(10, Vec3Up);
    // The angle is the smallest turn between two orientations, in [0, 180]: 270 counts as 90, and
    // q against -q as 0. The 0.01 degree row matters because the float cosine of half that angle
    // rounds to 1, so a plain arccosine would return 0.
    const std::vector<Case> cases = {
        {QuatIdentity(), AngleAxis(90, Vec3Up), 90},
        {AngleAxis(30, Vec3Right), AngleAxis(-30, Vec3Right), 60},
        {QuatIdentity(), AngleAxis(270, Vec3Up), 90},
        {tenY, MakeQuat(-tenY.x, -tenY.y, -tenY.z, -tenY.w), 0},
        {QuatIdentity(), AngleAxis(180, Vec3Forward), 180},
        {QuatIdentity(), AngleAxis(0.01f, Vec3Up), 0.01f},
        {Euler(0, 90, 0), Euler(90, 90, 0), 90},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Angle(c.a, c.b), c.expected, 2e-3f) << c.expected;
        EXPECT_NEAR(Angle(c.b, c.a), c.expected, 2e-3f) << c.expected;
    }
}

TEST(MathConventions, RotateTowardsAndSlerp) {
    const Quat target = AngleAxis(90, Vec3Up);
    EXPECT_TRUE(SameRotation(RotateTowards(QuatIdentity(), target, 30), AngleAxis(30, Vec3Up)));
    EXPECT_TRUE(SameRotation(RotateTowards(QuatIdentity(), target, 100), target));
    // A negative step turns away from the target. It stops at the opposite orientation, so even
    // -500 ends 180 degrees from the target instead of going round.
    EXPECT_TRUE(SameRotation(RotateTowards(QuatIdentity(), target, -30), AngleAxis(-30, Vec3Up)));
    EXPECT_NEAR(Angle(RotateTowards(QuatIdentity(), target, -500), target), 180.0f, 1e-3f);

    EXPECT_TRUE(SameRotation(Slerp(QuatIdentity(), target, 0.5f), AngleAxis(45, Vec3Up)));
    // Slerp holds t to [0, 1], so 2 and -1 give the two ends; SlerpUnclamped carries on, and 1.5 ·
    // 90 gives 135.
    EXPECT_TRUE(SameRotation(Slerp(QuatIdentity(), target, 2), target));
    EXPECT_TRUE(SameRotation(Slerp(QuatIdentity(), target, -1), QuatIdentity()));
    EXPECT_TRUE(SameRotation(SlerpUnclamped(QuatIdentity(), target, 1.5f), AngleAxis(135, Vec3Up)));
    // 270° one way is 90° the other: halfway is -45°.
    EXPECT_TRUE(SameRotation(Slerp(QuatIdentity(), AngleAxis(270, Vec3Up), 0.5f), AngleAxis(-45, Vec3Up)));
}

TEST(MathConventions, TransformPointHandWorked) {
    // Scale (1,1,1) by (2,3,4), turn 90° about Y ((x,y,z) -> (z,y,-x)), then move by (10,0,0).
    const Quat turn = Euler(0, 90, 0);
    // The scaled point (2, 3, 4) turns into (4, 3, -2), and the move makes it (14, 3, -2). The
    // inverse takes the steps back in reverse order: subtract, turn back, divide by the scale.
    EXPECT_TRUE(VecNear(TransformPoint({10, 0, 0}, turn, {2, 3, 4}, {1, 1, 1}), {14, 3, -2}, 1e-5f));
    EXPECT_TRUE(VecNear(InverseTransformPoint({10, 0, 0}, turn, {2, 3, 4}, {14, 3, -2}), {1, 1, 1}, 1e-5f));
    // Directions ignore position and scale, so the length of 2 is kept.
    EXPECT_TRUE(VecNear(TransformDirection(turn, {2, 0, 0}), {0, 0, -2}, 1e-6f));
    EXPECT_TRUE(VecNear(InverseTransformDirection(turn, {0, 0, -2}), {2, 0, 0}, 1e-6f));
    // A flattened axis cannot be recovered; it maps to 0 rather than NaN.
    EXPECT_TRUE(VecNear(InverseTransformPoint(Vec3Zero, QuatIdentity(), {1, 0, 2}, {3, 5, 4}), {3, 0, 2}, 0.0f));
}

TEST(MathConventions, TransformPointRoundTripsWithNonUniformScale) {
    const Vec3 position(1, -2, 3);
    const Quat rotation = Euler(10, 200, -35);
    // Different sizes per axis expose a scale applied after the turn, and the negative one checks
    // that mirroring survives the round trip.
    const Vec3 scale(2, 0.5f, -3);
    const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-4, 2.5f, 7}, {100, -50, 0.25f}};
    for (Vec3 p : points) {
        const Vec3 world = TransformPoint(position, rotation, scale, p);
        EXPECT_TRUE(VecNear(InverseTransformPoint(position, rotation, scale, world), p, 1e-4f));
        // Distances from the origin scale per axis before turning, so the world distance is known.
        EXPECT_NEAR(glm::length(world - position), glm::length(scale * p), 1e-4f);
        const Vec3 dir = TransformDirection(rotation, p);
        EXPECT_TRUE(VecNear(InverseTransformDirection(rotation, dir), p, 1e-4f));
    }
}

} // namespace
} // namespace engine
