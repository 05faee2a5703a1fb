// Spline component: samples come from its SplinePath, every change raises curveChanged once, the
// designer fields ("nodes", "up") are the path itself, and bad times are refused by name.
#include "engine/motion/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/app/World.h"
#include "engine/base/Errors.h"
#include "engine/data/ComponentRegistry.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Reads component entries from a snippet; a snippet with references is a test mistake.
class SnippetContext final : public LoadContext {
public:
    // The file name set here becomes the start of data error messages, which the bad-node test
    // compares with.
    SnippetContext() { file = "snippet.json"; }
    void ResolveReference(const Json&, const std::function<Object*(Object*)>&, const char*,
                          std::function<void(Object*)>) override {
        // Records a failure without throwing and leaves the callbacks uncalled, so the rest of the
        // snippet is still read.
        ADD_FAILURE() << "unexpected reference";
    }
};

// Three nodes give two segments and valid times 0 to 2. The curve bends in all three dimensions,
// so a missing or swapped node changes the samples.
const std::vector<SplineNode> kNodes = {
    {{0, 0, 0}, {0, 0, 2}},
    {{0, 1, 6}, {2, 1, 8}},
    {{5, 1, 9}, {6, 0, 9}},
};

// Rotations are compared component by component, so here q and -q would count as different. That
// suits samples computed from equal nodes and an equal up; tangent and time are not compared.
void ExpectSameSample(const SplineSample& actual, const SplineSample& expected) {
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(actual.location[i], expected.location[i]) << "location " << i;
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(actual.rotation[i], expected.rotation[i]) << "rotation " << i;
}

class SplineComponent : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest builds a new fixture for each test, so each starts with an empty Spline and
        // no changes counted. The object's name matters: the time error test looks for it in the
        // message.
        spline = world.CreateObject("Track")->AddComponent<Spline>();
        spline->curveChanged.Subscribe([this] { ++changes; });
    }
    // Builds the reference: a plain path with the same data, against which the component's samples
    // are held.
    SplinePath PathOf(const std::vector<SplineNode>& nodes, Vec3 up = Vec3Up) {
        SplinePath path;
        path.SetNodes(nodes);
        path.up = up;
        return path;
    }
    // Goes through the registry by component name, so the tests cover the registered fields and
    // not just the class's own methods.
    Json WrittenFields() const {
        PlainSaveContext save;
        return ComponentRegistry::Instance().Find("Spline")->WriteFields(*spline, save);
    }
    // Reads onto the existing component, so what it held before is there to be replaced, or kept
    // when reading throws.
    void ReadEntry(const Json& entry) {
        SnippetContext ctx;
        ComponentRegistry::Instance().Find("Spline")->ReadFields(*spline, entry, ctx);
    }

    TestWorld world;
    Spline* spline = nullptr;
    int changes = 0;
};

TEST_F(SplineComponent, SamplesLikeASplinePathWithTheSameNodesAndUp) {
    for (const SplineNode& node : kNodes) spline->AddNode(node);
    spline->SetUp({1, 0, 0});
    const SplinePath path = PathOf(kNodes, {1, 0, 0});

    // The times cover both ends, the joint at 1 and the inside of both segments.
    for (float t : {0.0f, 0.3f, 1.0f, 1.75f, 2.0f}) {
        SCOPED_TRACE(t);
        ExpectSameSample(spline->GetSample(t), path.GetSample(t));
    }
    EXPECT_FLOAT_EQ(spline->Length(), path.Length());
    ExpectSameSample(spline->GetSampleAtDistance(4), path.GetSampleAtDistance(4));
}

TEST_F(SplineComponent, EveryChangeRaisesCurveChangedOnceAndTheNextSampleSeesIt) {
    struct Case {
        const char* name;
        std::function<void(Spline&)> change;
        // The list expected after the change; a plain path built from it supplies the expected
        // samples.
        std::vector<SplineNode> nodes;  // afterwards
    };
    const SplineNode extra{{9, 9, 9}, {9, 9, 10}};
    const Case cases[] = {
        {"AddNode", [&](Spline& s) { s.AddNode(extra); }, {kNodes[0], kNodes[1], kNodes[2], extra}},
        {"InsertNode", [&](Spline& s) { s.InsertNode(1, extra); }, {kNodes[0], extra, kNodes[1], kNodes[2]}},
        {"RemoveNode", [](Spline& s) { s.RemoveNode(0); }, {kNodes[1], kNodes[2]}},
        {"SetNode", [&](Spline& s) { s.SetNode(2, extra); }, {kNodes[0], kNodes[1], extra}},
        {"SetNodes", [&](Spline& s) { s.SetNodes({extra, kNodes[0]}); }, {extra, kNodes[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spline->SetNodes(kNodes);
        // The SetNodes call just above raises the event too, so the count is cleared after it and
        // not before.
        changes = 0;
        c.change(*spline);
        EXPECT_EQ(changes, 1);
        // Stops the test on a wrong count, since the last sample time below is the number of nodes
        // minus one and would be out of range or on another node.
        ASSERT_EQ(spline->NodeCount(), static_cast<int>(c.nodes.size()));
        const SplinePath path = PathOf(c.nodes);
        // Sampling right after the change shows that nothing computed from the old nodes is still
        // in use.
        ExpectSameSample(spline->GetSample(0.5f), path.GetSample(0.5f));
        ExpectSameSample(spline->GetSample(static_cast<float>(c.nodes.size() - 1)),
                         path.GetSample(static_cast<float>(c.nodes.size() - 1)));
    }
}

TEST_F(SplineComponent, ChangingUpRaisesCurveChangedAndTurnsTheSamples) {
    spline->SetNodes(kNodes);
    changes = 0;
    spline->SetUp({0, 0, 1});
    EXPECT_EQ(changes, 1);
    ExpectSameSample(spline->GetSample(1.5f), PathOf(kNodes, {0, 0, 1}).GetSample(1.5f));
}

TEST_F(SplineComponent, ARefusedChangeRaisesNothingAndKeepsTheNodes) {
    spline->SetNodes(kNodes);
    changes = 0;
    // With three nodes the last valid insert position is 3, so 4 is refused. The index has to be
    // checked before anything is altered or the event raised.
    EXPECT_THROW(spline->InsertNode(4, {}), ArgumentError);
    EXPECT_THROW(spline->RemoveNode(3), ArgumentError);
    EXPECT_THROW(spline->SetNode(-1, {}), ArgumentError);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(spline->NodeCount(), 3);
    EXPECT_EQ(spline->Node(2).position, kNodes[2].position);
}

TEST_F(SplineComponent, TheReflectedFieldsAreTheCurrentNodesAndUp) {
    spline->SetNodes(kNodes);
    spline->RemoveNode(0);
    spline->SetNode(0, {{1, 2, 3}, {4, 5, 6}});
    spline->SetUp({0, 0, 1});

    // After the removal, the first node is replaced and the second is the former third one.
    // Comparing whole objects also catches an extra or missing field.
    const Json expected = Json::parse(R"({
        "nodes": [{"position": [1, 2, 3], "direction": [4, 5, 6]},
                  {"position": [5, 1, 9], "direction": [6, 0, 9]}],
        "up": [0, 0, 1]})");
    EXPECT_EQ(WrittenFields(), expected);
}

TEST_F(SplineComponent, FieldsReadFromDataAreWhatTheSamplesUse) {
    spline->SetNodes(kNodes);
    // The entry holds two nodes where the component had three, so reading must replace the list
    // and not add to it or overwrite only its start.
    ReadEntry(Json::parse(R"({"type": "Spline", "up": [1, 0, 0],
        "nodes": [{"position": [0, 0, 0], "direction": [0, 0, 2]}, {"position": [0, 1, 6], "direction": [2, 1, 8]}]})"));

    ASSERT_EQ(spline->NodeCount(), 2);
    EXPECT_EQ(spline->Up(), Vec3(1, 0, 0));
    ExpectSameSample(spline->GetSample(0.5f), PathOf({kNodes[0], kNodes[1]}, {1, 0, 0}).GetSample(0.5f));
}

TEST_F(SplineComponent, ABadNodeInTheDataNamesItsPathAndKeepsTheNodesThere) {
    struct Case {
        const char* name;
        const char* nodes;
        const char* path;
    };
    // Each path leads to the exact place of the mistake, index and member included. In the first
    // row the first node leaves out its direction, yet the error is about the second node's short
    // position.
    const Case cases[] = {
        {"short position", R"([{"position": [0, 0, 0]}, {"position": [1, 2]}])", "snippet.json: nodes[1].position"},
        {"unknown member", R"([{"position": [0, 0, 0], "handle": [0, 0, 1]}])", "snippet.json: nodes[0].handle"},
        {"not a list", R"({"position": [0, 0, 0]})", "snippet.json: nodes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spline->SetNodes(kNodes);
        Json entry = Json::object();
        entry["nodes"] = Json::parse(c.nodes);
        try {
            ReadEntry(entry);
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            // A reverse search limited to position 0 finds the text only at the very start, so the
            // message must begin with the file and path.
            EXPECT_EQ(std::string(e.what()).rfind(c.path, 0), 0u) << e.what();
        }
        // In the first row a valid node comes before the bad one, so the list has to be read
        // completely before it replaces the old nodes.
        EXPECT_EQ(spline->Nodes().size(), kNodes.size());
        EXPECT_EQ(spline->Node(1).direction, kNodes[1].direction);
    }
}

TEST_F(SplineComponent, ACopyOfTheObjectSamplesTheSameCurve) {
    spline->SetNodes(kNodes);
    spline->SetUp({0, 0, 1});
    // Instantiate copies the whole object, and the new component must carry both nodes and up,
    // since either would change the sample at 1.25.
    auto* copy = world.Instantiate(spline->gameObject())->GetComponent<Spline>();
    ASSERT_NE(copy, nullptr);
    ExpectSameSample(copy->GetSample(1.25f), spline->GetSample(1.25f));
}

TEST_F(SplineComponent, ATimeOutsideTheCurveIsAnArgumentErrorNamingTheObjectAndTheTime) {
    spline->SetNodes(kNodes);
    struct Case {
        float t;
        const char* fragment;
    };
    // Three nodes allow times from 0 to 2, so the first two cases lie just outside each end. NaN
    // needs its own case because it is neither below nor above the range.
    for (Case c : {Case{-0.01f, "-0.01"}, Case{2.01f, "2.01"}, Case{std::nanf(""), "nan"}}) {
        SCOPED_TRACE(c.fragment);
        try {
            spline->GetSample(c.t);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentError& e) {
            const std::string text = e.what();
            // The message starts with the component type and the name given in SetUp, so one bad
            // spline can be found among many.
            EXPECT_EQ(text.rfind("Spline of 'Track': ", 0), 0u) << text;
            EXPECT_NE(text.find(c.fragment), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace engine::testing
