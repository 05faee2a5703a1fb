/*
 * Pins down how a controller's JSON file becomes states, tracks, events, parameters and
 * transitions, and how a faulty file is reported. Each test writes its files into a temporary
 * content folder, points the test world's content path at it and calls Load with a path that has
 * no extension. A good file is checked field by field, including the values filled in for what it
 * leaves out. A bad one must throw a DataError whose file, inner path and message are compared,
 * because those are what a content author has to go by.
 */
#include "engine/anim/AnimatorController.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Errors.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing::TempFolder;
using testing::TestWorld;

// The JSON is written so that order and defaults show. The events are listed late before early,
// the default state is not the first one, and the track names no path. The reader has to sort,
// look up and fill in for the checks below to hold.
TEST(AnimatorController, ReadsStatesTracksEventsAndTransitions) {
    TempFolder content;
    TestWorld world;
    world.app().contentPath = content.Path();
    content.Write("animators/Hands.json", R"({
      "parameters": [{"name": "Hit", "type": "bool", "default": true}, {"name": "show", "type": "trigger"}],
      "defaultState": "Hold",
      "states": [
        {"name": "Reach", "length": 0.5, "events": [{"time": 0.4, "function": "Late"}, {"time": 0.1, "function": "Early"}]},
        {"name": "Hold", "length": 1, "loop": true,
         "tracks": [{"property": "localScale", "curves": {"z": {"keys": [{"time": 0, "value": 1}]}}}]}
      ],
      "transitions": [
        {"from": "Any", "to": "Reach", "conditions": [{"parameter": "show"}], "canTransitionToSelf": true},
        {"from": "Reach", "to": "Hold", "exitTime": 0.5, "conditions": [{"parameter": "Hit", "equals": false}]}
      ]})");
    auto controller = AnimatorController::Load(world.app().contentPath, "animators/Hands");
    ASSERT_EQ(controller->states.size(), 2u);
    // State names are resolved to indexes while loading. "Hold" is the second entry, so the
    // default state is 1, not 0.
    EXPECT_EQ(controller->defaultState, 1);
    // Defaults are kept as numbers whatever the parameter's type, so a bool's true is stored as
    // 1.0.
    EXPECT_EQ(controller->parameters[0].defaultValue, 1.0);
    const AnimatorState& reach = controller->states[0];
    ASSERT_EQ(reach.events.size(), 2u);
    EXPECT_EQ(reach.events[0].function, "Early");  // sorted by time
    const AnimatorTrack& scale = controller->states[1].tracks[0];
    // A track without a "path" gets the empty one.
    EXPECT_EQ(scale.path, "");
    EXPECT_EQ(scale.property, AnimatedProperty::LocalScale);
    // Only the axes that have a curve are marked. This track has a curve for z alone, so x and y
    // must stay unmarked.
    EXPECT_FALSE(scale.axes[0] || scale.axes[1]);
    EXPECT_TRUE(scale.axes[2]);
    ASSERT_EQ(controller->transitions.size(), 2u);
    // "Any" is not a state of its own. It turns into the constant kAnyState in place of an index.
    EXPECT_EQ(controller->transitions[0].from, kAnyState);
    EXPECT_TRUE(controller->transitions[0].canTransitionToSelf);
    const AnimatorTransition& toHold = controller->transitions[1];
    EXPECT_EQ(toHold.to, 1);
    EXPECT_EQ(toHold.exitTime, 0.5f);
    ASSERT_EQ(toHold.conditions.size(), 1u);
    // A bool condition uses the same mode and threshold as a number would: "equals": false becomes
    // Equals with threshold 0.0, matching the way bool defaults are stored.
    EXPECT_EQ(toHold.conditions[0].mode, ConditionMode::Equals);
    EXPECT_EQ(toHold.conditions[0].threshold, 0.0);
}

// One broken file and the error it must give. The texts are compared literally, so rewording a
// message in the loader means changing it here too.
struct BadCase {
    std::string json;
    // Empty when the fault concerns the file as a whole, such as a syntax error or a top level
    // that is not an object. Indexes in it count from 0.
    const char* path;      // inside the file
    const char* message;   // what the error says after the path (its start, for a parser's message)
};

// Runs through the table with one file per case, so a single run shows which of the rules are
// broken instead of stopping at the first.
TEST(AnimatorController, AMalformedFileNamesTheFileAndThePathInsideIt) {
    // A valid minimal state, spliced into cases whose fault lies elsewhere, so that the states
    // themselves cannot be the cause of the error.
    const std::string state = R"({"name": "Idle", "length": 1})";
    // Each entry is meant to break one rule, and the path points at the smallest part at fault. In
    // the first, the text is 12 characters long, so the parser runs out of input at column 13.
    // With two states named "Idle", the second is blamed, as states[1].name. An event at 1.5 s in
    // a state of length 1 is refused because it could not be reached within the state's length.
    const std::vector<BadCase> cases = {
        {"{\"states\": [", "", "invalid JSON: parse error at line 1, column 13"},
        {"[]", "", "expected an object, found a list"},
        {R"({"states": []})", "states", "expected at least one state"},
        {R"({"states": [{"name": "Idle", "lenght": 1}]})", "states[0].lenght", "unknown field"},
        {R"({"states": [{"name": "Idle"}]})", "states[0].length", "missing"},
        {R"({"states": [{"name": "Idle", "length": -1}]})", "states[0].length", "a length cannot be negative"},
        {R"({"states": [{"name": "Idle", "length": 0, "loop": true}]})", "states[0].length", "a looping state needs a length above 0"},
        {R"({"states": [{"name": "Any", "length": 1}]})", "states[0].name", "\"Any\" is reserved for transitions from any state"},
        {R"({"states": [{"name": "", "length": 1}]})", "states[0].name", "expected a non-empty text, found \"\""},
        {R"({"states": [{"name": "Idle", "length": 1, "loop": "yes"}]})", "states[0].loop",
         "expected true or false, found \"yes\""},
        {R"({"parameters": [{"name": "Hit", "type": 9}], "states": [)" + state + "]}", "parameters[0].type", "unknown value 9"},
        {R"({"states": [{"name": "Idle", "length": 1}, {"name": "Idle", "length": 2}]})", "states[1].name",
         "a second state \"Idle\""},
        {R"({"states": [{"name": "Idle", "length": 1, "tracks": [{"property": "colour", "curves": {}}]}]})",
         "states[0].tracks[0].property", "unknown value \"colour\""},
        {R"({"states": [{"name": "Idle", "length": 1, "tracks": [{"property": "localPosition", "curves": {"w": {"keys": []}}}]}]})",
         "states[0].tracks[0].curves.w", "unknown field"},
        {R"({"states": [{"name": "Idle", "length": 1, "tracks": [{"property": "localPosition", "curves": {}}]}]})",
         "states[0].tracks[0].curves", "expected at least one of \"x\", \"y\", \"z\""},
        {R"({"states": [{"name": "Idle", "length": 1, "tracks": [{"property": "active", "curves": {"x": {"keys": []}}}]}]})",
         "states[0].tracks[0].curves", "an active track takes one \"curve\""},
        {R"({"states": [{"name": "Idle", "length": 1, "tracks": [{"property": "localScale",
             "curves": {"y": {"keys": [{"time": 0, "value": "big"}]}}}]}]})",
         "states[0].tracks[0].curves.y.keys[0].value", "expected a number, found \"big\""},
        {R"({"states": [{"name": "Idle", "length": 1, "events": [{"time": 1.5, "function": "Done"}]}]})",
         "states[0].events[0].time", "the time must lie within the state's length (0 to 1.0 s)"},
        {R"({"states": [{"name": "Idle", "length": 1, "events": [{"time": 0.5}]}]})", "states[0].events[0].function",
         "missing"},
        {R"({"parameters": [{"name": "Hit", "type": "flag"}], "states": [)" + state + "]}", "parameters[0].type",
         "unknown value \"flag\""},
        {R"({"parameters": [{"name": "show", "type": "trigger", "default": true}], "states": [)" + state + "]}",
         "parameters[0].default", "a trigger has no default"},
        {R"({"parameters": [{"name": "Hit", "type": "bool"}, {"name": "Hit", "type": "int"}], "states": [)" + state + "]}",
         "parameters[1].name", "a second parameter \"Hit\""},
        {R"({"defaultState": "Run", "states": [)" + state + "]}", "defaultState", "no state \"Run\""},
        {R"({"states": [)" + state + R"(], "transitions": [{"from": "Idle", "to": "Runn", "exitTime": 1}]})",
         "transitions[0].to", "no state \"Runn\""},
        {R"({"states": [)" + state + R"(], "transitions": [{"from": "Jump", "to": "Idle", "exitTime": 1}]})",
         "transitions[0].from", "no state \"Jump\""},
        {R"({"states": [)" + state + R"(], "transitions": [{"from": "Any", "to": "Idle"}]})", "transitions[0]",
         "a transition needs conditions or an exitTime"},
        {R"({"states": [)" + state +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Hit", "equals": true}]}]})",
         "transitions[0].conditions[0].parameter", "no parameter \"Hit\""},
        {R"({"parameters": [{"name": "Hit", "type": "bool"}], "states": [)" + state +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Hit", "greater": 1}]}]})",
         "transitions[0].conditions[0].greater", "a bool condition takes \"equals\": true or false"},
        {R"({"parameters": [{"name": "show", "type": "trigger"}], "states": [)" + state +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "show", "equals": true}]}]})",
         "transitions[0].conditions[0].equals", "a trigger condition takes no comparison"},
        {R"({"parameters": [{"name": "Speed", "type": "float"}], "states": [)" + state +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Speed", "equals": 1}]}]})",
         "transitions[0].conditions[0].equals", "a float condition takes \"greater\" or \"less\""},
        {R"({"parameters": [{"name": "Lives", "type": "int"}], "states": [)" + state +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Lives", "less": 1, "greater": 0}]}]})",
         "transitions[0].conditions[0].less", "a condition takes one comparison"},
        {R"({"parameters": [{"name": "Lives", "type": "int"}], "states": [)" + state +
             R"(], "transitions": [{"from": "Any", "to": "Idle", "conditions": [{"parameter": "Lives", "equals": 1.5}]}]})",
         "transitions[0].conditions[0].equals", "expected a whole number, found 1.5"},
    };
    TempFolder content;
    TestWorld world;
    world.app().contentPath = content.Path();
    for (size_t i = 0; i < cases.size(); ++i) {
        const BadCase& c = cases[i];
        // A path of its own for each case keeps the cases apart: the file name in an error tells
        // which one it belongs to, and nothing loaded for one path can answer for another.
        const std::string contentPath = "animators/Bad" + std::to_string(i);
        // Write returns the full path of the file, which is the form the error is expected to
        // carry, not the content path given to Load.
        const std::string file = content.Write(contentPath + ".json", c.json);
        try {
            AnimatorController::Load(world.app().contentPath, contentPath);
            // Reached only when Load returns without throwing. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const DataError& e) {
            EXPECT_EQ(e.file, file) << c.json;
            EXPECT_EQ(e.path, c.path) << c.json;
            const std::string at = c.path[0] ? std::string(c.path) + ": " : "";
            // Only the start is compared, so the parser's own wording after the position can vary
            // without breaking the test.
            EXPECT_TRUE(std::string(e.what()).starts_with(file + ": " + at + c.message)) << e.what();
        }
    }
}

// A missing file takes the same route as a malformed one: a DataError, not a null result.
TEST(AnimatorController, AMissingFileIsAnErrorNamingIt) {
    TempFolder content;
    TestWorld world;
    world.app().contentPath = content.Path();
    try {
        AnimatorController::Load(world.app().contentPath, "animators/Nowhere");
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        // The error must name the file on disk, with folder and extension, although Load was given
        // neither.
        EXPECT_EQ(e.file, content.Path("animators/Nowhere.json"));
        EXPECT_NE(std::string(e.what()).find("no such file"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace engine
