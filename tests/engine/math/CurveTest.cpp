#include "engine/math/Curve.h"

#include "engine/base/Errors.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

TEST(Curve, ReadsJsonWithDefaultTangentsAndSortsKeys) {
    const auto json = nlohmann::json::parse(R"({"keys": [
        {"time": 2, "value": 4},
        {"time": 0, "value": 0, "outTangent": 1},
        {"time": 5, "value": 4, "inTangent": "-Infinity", "outTangent": 0.5}
    ]})");
    const Curve c = Curve::FromJson(json, "ramp.json", "curve");
    ASSERT_EQ(c.keys.size(), 3u);
    EXPECT_FLOAT_EQ(c.keys[0].time, 0.0f);
    EXPECT_FLOAT_EQ(c.keys[0].outTangent, 1.0f);
    EXPECT_FLOAT_EQ(c.keys[1].time, 2.0f);
    EXPECT_FLOAT_EQ(c.keys[1].inTangent, 0.0f);
    EXPECT_FLOAT_EQ(c.keys[1].outTangent, 0.0f);
    EXPECT_EQ(c.keys[2].inTangent, -kInf);
    EXPECT_FLOAT_EQ(c.keys[2].outTangent, 0.5f);
    // u = .5, dt = 2: .125·2·1 + .5·4
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 2.25f);
    EXPECT_FLOAT_EQ(c.Evaluate(4.0f), 4.0f);
}

TEST(Curve, JsonRoundTripKeepsStepTangents) {
    const Curve original = Keys({{0, 1, 0, kInf}, {1.5f, -2, 0.25f, -kInf}, {4, 3, 2, 0}});
    const Curve back =
        Curve::FromJson(nlohmann::json::parse(original.ToJson().dump()), "saved.json", "curve");
    ASSERT_EQ(back.keys.size(), original.keys.size());
    for (std::size_t i = 0; i < original.keys.size(); ++i) {
        EXPECT_EQ(back.keys[i].time, original.keys[i].time) << i;
        EXPECT_EQ(back.keys[i].value, original.keys[i].value) << i;
        EXPECT_EQ(back.keys[i].inTangent, original.keys[i].inTangent) << i;
        EXPECT_EQ(back.keys[i].outTangent, original.keys[i].outTangent) << i;
    }
}

TEST(Curve, JsonErrorsNameTheFileAndPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    const std::vector<Case> cases = {
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}, {"time": 2, "value": "x"}]})",
         "curve.keys[2].value"},
        {R"({"keys": [{"value": 1}]})", "curve.keys[0].time"},
        {R"({"keys": [{"time": 0}]})", "curve.keys[0].value"},
        {R"({"keys": [{"time": null, "value": 1}]})", "curve.keys[0].time"},
        {R"({"keys": [{"time": 0, "value": 1, "inTangent": true}]})", "curve.keys[0].inTangent"},
        {R"({"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1, "outTangent": "steep"}]})",
         "curve.keys[1].outTangent"},
        {R"({"keys": [{"time": 1e40, "value": 1}]})", "curve.keys[0].time"},
        {R"({"keys": [3]})", "curve.keys[0]"},
        {R"({"keys": {}})", "curve.keys"},
        {R"({})", "curve.keys"},
        {R"([1, 2])", "curve"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Curve::FromJson(nlohmann::json::parse(c.json), "ramp.json", "curve");
            ADD_FAILURE() << "no DataError";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, "ramp.json");
            EXPECT_EQ(e.path, c.path);
            const std::string what = e.what();
            EXPECT_NE(what.find("ramp.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.path), std::string::npos) << what;
        }
    }
}

TEST(Curve, JsonErrorPathWithoutPrefix) {
    try {
        Curve::FromJson(nlohmann::json::parse(R"({"keys": [{"time": "soon", "value": 1}]})"), "c.json", "");
        ADD_FAILURE() << "no DataError";
    } catch (const DataError& e) {
        EXPECT_EQ(e.path, "keys[0].time");
    }
}

} // namespace
} // namespace engine
