// Curves in files: keys read with default tangents and sorted, steps kept through a write and a
// read, and errors that name the file and the path down to the member.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/data/RecordContext.h"
#include "engine/data/Reflection.h"

namespace engine {
namespace {

// An infinite tangent marks a step in these tests. JSON has no infinite number, so files spell it
// as the text "Infinity" or "-Infinity".
constexpr float kInf = std::numeric_limits<float>::infinity();

/// The curve in this JSON text, read at `at` in `file`.
Curve Read(const std::string& text, const std::string& file = "ramp.json", const std::string& at = "curve") {
    RecordContext ctx(file, nullptr);
    // A named local, so the prefix is still in place while ReadValue runs on the next line; an
    // unnamed temporary would end at its own semicolon, before any member is read.
    PathScope scope(ctx, at);
    return ReadValue<Curve>(Json::parse(text), ctx);
}

TEST(CurveCodec, ReadsJsonWithDefaultTangentsAndSortsKeys) {
    // The times are given as 2, 0, 5, so the first two entries have to change places on reading:
    // the key at time 2 ends up as keys[1]. It also leaves out both tangents, which must then read
    // as 0.
    const Curve c = Read(R"({"keys": [
        {"time": 2, "value": 4},
        {"time": 0, "value": 0, "outTangent": 1},
        {"time": 5, "value": 4, "inTangent": "-Infinity", "outTangent": 0.5}
    ]})");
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
    // Time 4 lies between the keys at 2 and 5, both with value 4, so a step gives 4. Put through
    // the cubic formula used above, the infinite inTangent of the last key would not give a finite
    // number.
    EXPECT_FLOAT_EQ(c.Evaluate(4.0f), 4.0f);
}

TEST(CurveCodec, JsonRoundTripKeepsStepTangents) {
    Curve original;
    // Both signs of infinity appear next to finite tangents, so a codec that lost the sign or
    // wrote infinity as an ordinary number would fail here.
    original.keys = {{0, 1, 0, kInf}, {1.5f, -2, 0.25f, -kInf}, {4, 3, 2, 0}};
    PlainSaveContext save;
    // Going through dump() and a fresh parse matters: the infinities have to survive as text, not
    // just as values inside a Json object.
    const Curve back = Read(Codec<Curve>::Write(original, save).dump(), "saved.json");
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(back.keys.size(), original.keys.size());
    for (std::size_t i = 0; i < original.keys.size(); ++i) {
        // Exact comparison is fine here, since numbers such as 1.5 and 0.25 have exact binary
        // forms and must come back unchanged.
        EXPECT_EQ(back.keys[i].time, original.keys[i].time) << i;
        EXPECT_EQ(back.keys[i].value, original.keys[i].value) << i;
        EXPECT_EQ(back.keys[i].inTangent, original.keys[i].inTangent) << i;
        EXPECT_EQ(back.keys[i].outTangent, original.keys[i].outTangent) << i;
    }
}

TEST(CurveCodec, JsonErrorsNameTheFileAndPath) {
    struct Case {
        const char* json;
        const char* path;
        const char* what;
    };
    // The path runs down to the deepest member that is wrong: a bad number names keys[2].value, a
    // list entry that is no object names keys[0], and a text of the wrong overall kind names just
    // the prefix. 1e40 is valid JSON but larger than a float can hold (about 3.4e38). Unknown
    // members are errors here.
    const std::vector<Case> cases = {
        {R"({"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 0}, {"time": 2, "value": "x"}]})",
         "curve.keys[2].value", "expected a number, found \"x\""},
        {R"({"keys": [{"value": 1}]})", "curve.keys[0].time", "missing"},
        {R"({"keys": [{"time": 0}]})", "curve.keys[0].value", "missing"},
        {R"({"keys": [{"time": null, "value": 1}]})", "curve.keys[0].time", "expected a number, found null"},
        {R"({"keys": [{"time": 0, "value": 1, "inTangent": true}]})", "curve.keys[0].inTangent",
         "expected a number, \"Infinity\" or \"-Infinity\", found true"},
        {R"({"keys": [{"time": 0, "value": 1}, {"time": 1, "value": 1, "outTangent": "steep"}]})",
         "curve.keys[1].outTangent", "expected a number, \"Infinity\" or \"-Infinity\", found \"steep\""},
        {R"({"keys": [{"time": 1e40, "value": 1}]})", "curve.keys[0].time", "number out of range: 1e+40"},
        {R"({"keys": [{"time": 0, "value": 1, "weight": 2}]})", "curve.keys[0].weight", "unknown field"},
        {R"({"keys": [3]})", "curve.keys[0]", "expected an object, found 3"},
        {R"({"keys": {}})", "curve.keys", "expected a list, found an object"},
        {R"({})", "curve.keys", "missing"},
        {R"([1, 2])", "curve", "expected an object, found a list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            Read(c.json);
            // Adds a failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no DataError";
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, "ramp.json");
            EXPECT_EQ(e.path, c.path);
            // The message is made of file, path and reason, for example "ramp.json:
            // curve.keys[0].time: missing".
            EXPECT_EQ(std::string(e.what()), "ramp.json: " + std::string(c.path) + ": " + c.what);
        }
    }
}

TEST(CurveCodec, JsonErrorPathWithoutPrefix) {
    try {
        // With an empty prefix the path has to start at "keys", without a leading dot.
        Read(R"({"keys": [{"time": "soon", "value": 1}]})", "c.json", "");
        ADD_FAILURE() << "no DataError";
    } catch (const DataError& e) {
        EXPECT_EQ(e.path, "keys[0].time");
    }
}

} // namespace
} // namespace engine
