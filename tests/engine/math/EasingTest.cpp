/*
 * Pins down the easing functions from several sides: their ends, single values worked by hand, and
 * the symmetries that tie the curves of a family together. The value table catches a wrong
 * constant, while the symmetry checks sweep the range between the table's few points. Another
 * group holds the names to a strict two-way mapping, which the last test then uses through JSON
 * reading and writing. Tests that loop over AllEases cover an added ease by themselves, but the
 * value table, the family list and the expected name count are written out by hand.
 */
#include "engine/math/Easing.h"

#include <gtest/gtest.h>

#include "engine/data/JsonRecord.h"

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace engine {
namespace {

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : AllEases) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -3.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
        // NaN compares false with every number, so it would slip past a plain pair of range
        // checks; it has to count as the start of the curve.
        EXPECT_EQ(Evaluate(e, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        // The curves themselves meet the ends, not just the clamp (Circ is vertical there, hence 1e-6).
        EXPECT_NEAR(Evaluate(e, 1e-6f), 0.0f, 1e-2f);
        // Near its vertical end Circ is still about √(2 · 1e-6) = 0.0014 away from 1, which the
        // tolerance of 0.01 allows.
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-6f), 1.0f, 1e-2f);
    }
}

// OutBounce is sampled once in each of its four arcs, which meet at 1/2.75, 2/2.75 and 2.5/2.75.
// The other bounces follow from it: InBounce at 0.5 is 1 - 0.765625 = 0.234375, and InOutBounce at
// 0.25 is half of that, 0.1171875.
TEST(Easing, TextbookValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const std::vector<Case> cases = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 0.29289322f},       // 1 - cos(π/4)
        {Ease::OutSine, 0.5f, 0.70710678f},      // sin(π/4)
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.14644661f},   // (1 - cos(π/4)) / 2
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},
        {Ease::InExpo, 0.5f, 0.03125f},          // 2^-5
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},     // 2^-5 / 2
        {Ease::InCirc, 0.5f, 0.1339746f},        // 1 - √.75
        {Ease::OutCirc, 0.5f, 0.8660254f},       // √.75
        {Ease::InOutCirc, 0.25f, 0.0669873f},
        {Ease::InBack, 0.5f, -0.0876975f},       // 2.70158/8 - 1.70158/4
        {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f},   // (.25 · (3.5949095 · .5 - 2.5949095)) / 2
        {Ease::InElastic, 0.5f, -0.015625f},     // -2^-5 · sin(-23π/6)
        {Ease::OutElastic, 0.5f, 1.015625f},     // 2^-5 · sin(17π/6) + 1
        {Ease::InOutElastic, 0.25f, 0.0119694f}, // -(2^-5 · sin(-49π/18)) / 2
        {Ease::OutBounce, 0.5f, 0.765625f},      // 7.5625 · (.5 - 1.5/2.75)² + .75
        {Ease::OutBounce, 0.2f, 0.3025f},        // 7.5625 · .04
        {Ease::OutBounce, 0.8f, 0.94f},          // 7.5625 · (.8 - 2.25/2.75)² + .9375
        {Ease::OutBounce, 0.95f, 0.98453125f},   // 7.5625 · (.95 - 2.625/2.75)² + .984375
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6f) << EaseName(c.ease) << " at " << c.t;
    }
}

// Out(t) must equal 1 - In(1 - t): OutQuad at 0.5 is 1 - 0.25 = 0.75. Where the in-out curve is
// scaled, its first half is the in curve at double speed and half height: InOutQuad at 0.25 is
// InQuad(0.5) / 2 = 0.125.
TEST(Easing, OutIsInMirroredAndInOutJoinsHalves) {
    struct Family {
        Ease in, out, inOut;
        bool inOutIsScaledIn;  // Back and Elastic use their own constants for the in-out variant
    };
    const std::vector<Family> families = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
    };
    for (const Family& f : families) {
        SCOPED_TRACE(EaseName(f.in));
        // Steps of 0.05 from 0.05 to 0.95; the ends are left out because the clamping test covers
        // them.
        for (int i = 1; i < 20; ++i) {
            const float t = i / 20.0f;
            EXPECT_NEAR(Evaluate(f.out, t), 1.0f - Evaluate(f.in, 1.0f - t), 1e-5f) << t;
            // In-out curves are point-symmetric about the middle.
            EXPECT_NEAR(Evaluate(f.inOut, t), 1.0f - Evaluate(f.inOut, 1.0f - t), 1e-5f) << t;
            // Only the first half is compared, as the symmetry check above carries the result over
            // to the second.
            if (f.inOutIsScaledIn && t < 0.5f) {
                EXPECT_NEAR(Evaluate(f.inOut, t), Evaluate(f.in, 2.0f * t) / 2.0f, 1e-5f) << t;
            }
        }
        // The two halves must meet without a jump. Circ is vertical here too and differs by about
        // 0.002 across this gap, hence the loose tolerance.
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f - 1e-6f), Evaluate(f.inOut, 0.5f + 1e-6f), 1e-2f);
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-6f);
    }
}

TEST(Easing, NamesRoundTrip) {
    std::set<std::string> seen;
    for (Ease e : AllEases) {
        const std::string name = EaseName(e);
        EXPECT_FALSE(name.empty());
        // insert reports false for a name already in the set, so two eases sharing one name fail
        // here.
        EXPECT_TRUE(seen.insert(name).second) << name << " used twice";
        // Stops the test on a missing name, since the next line dereferences the optional.
        ASSERT_TRUE(EaseFromName(name).has_value()) << name;
        EXPECT_EQ(*EaseFromName(name), e) << name;
    }
    // Linear plus ten families of In, Out and InOut: 1 + 10 · 3 = 31.
    EXPECT_EQ(seen.size(), 31u);

    // Literal spellings are needed as well: the round trip above would still pass if a name
    // changed in both directions at once.
    EXPECT_STREQ(EaseName(Ease::Linear), "Linear");
    EXPECT_STREQ(EaseName(Ease::InOutBack), "InOutBack");
    EXPECT_STREQ(EaseName(Ease::OutBounce), "OutBounce");
    EXPECT_EQ(EaseFromName("InOutSine"), Ease::InOutSine);
    EXPECT_EQ(EaseFromName("OutElastic"), Ease::OutElastic);
    // Matching is exact: other case, a trailing space, a qualified name or a family without its
    // direction are all refused.
    for (const char* bad : {"", "linear", "inOutSine", "InOutSine ", "Ease::Linear", "Bounce"}) {
        EXPECT_FALSE(EaseFromName(bad).has_value()) << "'" << bad << "'";
    }
}

// A minimal record with one ease field. Reflect ties the JSON key to the member, and both reading
// and writing go through that one entry.
struct Tweened {
    Ease easing = Ease::Linear;
    static void Reflect(Fields<Tweened>& f) { f("easing", &Tweened::easing); }
};

TEST(Easing, DesignerFieldsNameTheirEaseAndRefuseUnknownNames) {
    Tweened record;
    std::string error;
    ASSERT_TRUE(ReadJsonInto(R"({"easing": "InOutSine"})", record, "t.json", &error)) << error;
    EXPECT_EQ(record.easing, Ease::InOutSine);
    EXPECT_EQ(ToCompactJson(record), R"({"easing":"InOutSine"})");
    EXPECT_FALSE(ReadJsonInto(R"({"easing": "Wobbly"})", record, "t.json", &error));
    // The message must give the source label passed in, the field and the refused value, so a
    // designer can find the mistake; find leaves room for other text around it.
    EXPECT_NE(error.find("t.json: easing: unknown value \"Wobbly\""), std::string::npos) << error;
}

} // namespace
} // namespace engine
