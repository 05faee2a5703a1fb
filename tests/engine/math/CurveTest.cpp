#include "engine/math/Curve.h"

#include "engine/base/Errors.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

Curve Keys(std::vector<Keyframe> keys) {
    Curve c;
    c.keys = std::move(keys);
    return c;
}

struct EvalCase {
    const char* name;
    Curve curve;
    float t;
    float expected;
};

// Expected values are worked by hand from the Hermite basis
//   h00 = 2u³ - 3u² + 1, h10 = u³ - 2u² + u, h01 = -2u³ + 3u², h11 = u³ - u²
//   value = h00·v0 + h10·dt·out0 + h01·v1 + h11·dt·in1, u = (t - t0) / dt.
TEST(Curve, EvaluatesHermiteSegments) {
    // Flat tangents from 0 to 4 over two seconds.
    const Curve flat = Keys({{0, 0, 0, 0}, {2, 4, 0, 0}});
    // Tangents differ on each side of each key so the wrong side or a missing dt scale shows.
    const Curve sloped = Keys({{1, 2, 100, 3}, {3, 0, -1, -50}});
    // Slope-1 tangents on a slope-1 chord: the cubic is the straight line.
    const Curve line = Keys({{0, 0, 1, 1}, {1, 1, 1, 1}});
    const Curve threeKeys = Keys({{0, 0, 0, 0}, {1, 1, 0, 0}, {3, -1, 0, 0}});

    const std::vector<EvalCase> cases = {
        {"flat midpoint", flat, 1.0f, 2.0f},           // u = .5: h01 = .5
        {"flat quarter", flat, 0.5f, 0.625f},          // u = .25: h01 = .15625
        {"sloped midpoint", sloped, 2.0f, 2.0f},       // 1 + .125·2·3 + (-.125)·2·(-1)
        {"sloped quarter", sloped, 1.5f, 2.625f},      // .84375·2 + .140625·2·3 + (-.046875)·2·(-1)
        {"line", line, 0.3f, 0.3f},
        {"second segment midpoint", threeKeys, 2.0f, 0.0f},
        {"second segment three quarters", threeKeys, 2.5f, -0.6875f},  // .15625·1 + .84375·(-1)
        {"first segment midpoint", threeKeys, 0.5f, 0.5f},
        {"on the middle key", threeKeys, 1.0f, 1.0f},
    };
    for (const EvalCase& c : cases) {
        EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.name;
    }
}

TEST(Curve, HoldsEndValuesOutsideTheKeys) {
    const Curve sloped = Keys({{1, 2, 100, 3}, {3, 0, -1, -50}});
    const std::vector<EvalCase> cases = {
        {"before", sloped, 0.0f, 2.0f},       {"far before", sloped, -1e6f, 2.0f},
        {"first key", sloped, 1.0f, 2.0f},    {"last key", sloped, 3.0f, 0.0f},
        {"after", sloped, 3.5f, 0.0f},        {"far after", sloped, 1e6f, 0.0f},
        {"empty", Curve{}, 0.5f, 0.0f},       {"empty before", Curve{}, -3.0f, 0.0f},
        {"single key", Keys({{2, 7, 5, 5}}), -1.0f, 7.0f},
        {"single key after", Keys({{2, 7, 5, 5}}), 9.0f, 7.0f},
    };
    for (const EvalCase& c : cases) {
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.t), c.expected) << c.name;
    }
}

TEST(Curve, InfiniteTangentMakesAStep) {
    const Curve outStep = Keys({{0, 1, 0, kInf}, {2, 5, 0, 0}});
    const Curve inStep = Keys({{0, 1, 0, 0}, {2, 5, -kInf, 0}});
    // Only the stepped segment holds; the next one is a normal Hermite segment (flat 5 -> 1).
    const Curve mixed = Keys({{0, 1, 0, kInf}, {1, 5, 0, 0}, {3, 1, 0, 0}});
    const std::vector<EvalCase> cases = {
        {"out step start", outStep, 0.0f, 1.0f},  {"out step middle", outStep, 1.0f, 1.0f},
        {"out step late", outStep, 1.999f, 1.0f}, {"out step end", outStep, 2.0f, 5.0f},
        {"in step middle", inStep, 1.0f, 1.0f},   {"in step end", inStep, 2.0f, 5.0f},
        {"mixed held", mixed, 0.5f, 1.0f},        {"mixed key", mixed, 1.0f, 5.0f},
        {"mixed smooth", mixed, 2.0f, 3.0f},  // .5·5 + .5·1
    };
    for (const EvalCase& c : cases) {
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.t), c.expected) << c.name;
    }
}

TEST(Curve, LinearConstantAndDuration) {
    const Curve up = Curve::Linear(1, 10, 3, 20);
    const Curve reversed = Curve::Linear(3, 20, 1, 10);
    for (const Curve* c : {&up, &reversed}) {
        EXPECT_FLOAT_EQ(c->Evaluate(2.0f), 15.0f);
        EXPECT_FLOAT_EQ(c->Evaluate(1.5f), 12.5f);
        EXPECT_FLOAT_EQ(c->Evaluate(0.0f), 10.0f);
        EXPECT_FLOAT_EQ(c->Evaluate(4.0f), 20.0f);
        EXPECT_FLOAT_EQ(c->Duration(), 3.0f);
    }
    EXPECT_THROW(Curve::Linear(1, 1, 1, 2), ArgumentError);

    const Curve constant = Curve::Constant(7);
    for (float t : {-100.0f, 0.0f, 0.5f, 100.0f}) EXPECT_FLOAT_EQ(constant.Evaluate(t), 7.0f);
    EXPECT_FLOAT_EQ(Curve{}.Duration(), 0.0f);
}

} // namespace
} // namespace engine
