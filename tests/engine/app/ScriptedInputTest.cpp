// Scripted input of headless runs: a JSON array of events by frame, checked whole when read.
#include <gtest/gtest.h>

#include "engine/app/Input.h"
#include "engine/app/World.h"
#include "engine/base/Errors.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/ScriptedInput.h"
#include "support/PrintedName.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

using T = InputEvent::Type;

TEST(ScriptedInput, EventsLandOnTheirFrameInFileOrderWhateverOrderTheFramesAreWrittenIn) {
    ScriptedInput script = ScriptedInput::Parse(R"([
        {"frame": 11, "pointer": "move", "x": 700, "y": 1500},
        {"frame": 10, "pointer": "down", "x": 540, "y": 1500},
        {"frame": 10, "touch": "down", "finger": 1, "x": 10.5, "y": 20},
        {"frame": 40, "pointer": "up"},
        {"frame": 60, "focus": false},
        {"frame": 61, "pause": true},
        {"frame": 90, "quit": true}
    ])", "input.json");

    const auto& ten = script.EventsOf(10);
    ASSERT_EQ(ten.size(), 2u);
    EXPECT_EQ(ten[0].type, T::PointerDown);
    EXPECT_EQ(ten[0].position, Vec2(540, 1500));
    EXPECT_EQ(ten[1].type, T::TouchDown);
    EXPECT_EQ(ten[1].finger, 1);
    EXPECT_EQ(ten[1].position, Vec2(10.5f, 20));
    ASSERT_EQ(script.EventsOf(11).size(), 1u);
    EXPECT_EQ(script.EventsOf(11)[0].type, T::PointerMove);
    EXPECT_EQ(script.EventsOf(11)[0].position, Vec2(700, 1500));
    ASSERT_EQ(script.EventsOf(40).size(), 1u);
    EXPECT_EQ(script.EventsOf(40)[0].type, T::PointerUp);
    ASSERT_EQ(script.EventsOf(60).size(), 1u);
    EXPECT_EQ(script.EventsOf(60)[0].type, T::Focus);
    EXPECT_FALSE(script.EventsOf(60)[0].flag);
    ASSERT_EQ(script.EventsOf(61).size(), 1u);
    EXPECT_EQ(script.EventsOf(61)[0].type, T::Pause);
    EXPECT_TRUE(script.EventsOf(61)[0].flag);
    ASSERT_EQ(script.EventsOf(90).size(), 1u);
    EXPECT_EQ(script.EventsOf(90)[0].type, T::Quit);
    EXPECT_TRUE(script.EventsOf(12).empty());
    EXPECT_TRUE(script.HasQuit());
    EXPECT_FALSE(ScriptedInput::Parse("[]", "empty.json").HasQuit());
}

TEST(ScriptedInput, AKeyEventIsPressedAndReleasedWithinItsFrame) {
    ScriptedInput script = ScriptedInput::Parse(R"([{"frame": 2, "key": "RightArrow"}])", "keys.json");
    HeadlessPlatform platform(1.0 / 60.0, script);
    TestWorld world;
    std::vector<InputEvent> events;
    std::vector<bool> down, held, up;
    for (int frame = 1; frame <= 3; ++frame) {
        events.clear();
        platform.PollEvents(events);
        for (const InputEvent& e : events) world.QueueInput(e);
        world.Step(platform.NextFrameDelta());
        down.push_back(Input::GetKeyDown(KeyCode::RightArrow));
        held.push_back(Input::GetKey(KeyCode::RightArrow));
        up.push_back(Input::GetKeyUp(KeyCode::RightArrow));
    }
    EXPECT_EQ(down, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(held, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(up, (std::vector<bool>{false, true, false}));
}

struct BadScript {
    const char* text;
    const char* message;  // the whole error, after the file name
};
void PrintTo(const BadScript& bad, std::ostream* os) { *os << bad.text; }

class ScriptedInputErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptedInputErrors, NameTheFileAndTheEventAndSayWhatIsWrong) {
    try {
        ScriptedInput::Parse(GetParam().text, "input.json");
        FAIL() << "accepted " << GetParam().text;
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), std::string("input.json: ") + GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, ScriptedInputErrors,
    ::testing::Values(
        BadScript{R"({"frame": 1, "quit": true})", "expected a list of events, found an object"},
        BadScript{R"([{"frame": 1, "quit": true}, 3])", "[1]: expected an event object, found 3"},
        BadScript{R"([{"quit": true}])", "[0]: \"frame\" is missing"},
        BadScript{R"([{"frame": 0, "quit": true}])", "[0]: \"frame\": expected a frame number of 1 or more, found 0"},
        BadScript{R"([{"frame": 1.5, "quit": true}])", "[0]: \"frame\": expected a frame number of 1 or more, found 1.5"},
        BadScript{R"([{"frame": "10", "quit": true}])", "[0]: \"frame\": expected a frame number of 1 or more, found \"10\""},
        BadScript{R"([{"frame": 1, "quit": true}, {"frame": 2}, {"frame": 3, "quit": true}])",
                  "[1]: no event kind: expected one of \"pointer\", \"touch\", \"key\", \"focus\", \"pause\" or \"quit\""},
        BadScript{R"([{"frame": 1, "pointer": "up", "key": "A"}])", "[0]: more than one event kind: \"pointer\" and \"key\""},
        BadScript{R"([{"frame": 1, "quit": true}, {"frame": 1, "quit": true}, {"frame": 1, "quit": true},
                      {"frame": 4, "pointer": "press", "x": 1, "y": 2}])",
                  "[3]: \"pointer\": expected \"down\", \"move\" or \"up\", found \"press\""},
        BadScript{R"([{"frame": 4, "touch": 1, "finger": 0, "x": 1, "y": 2}])",
                  "[0]: \"touch\": expected \"down\", \"move\" or \"up\", found 1"},
        BadScript{R"([{"frame": 4, "pointer": "down", "y": 2}])", "[0]: \"x\" is missing"},
        BadScript{R"([{"frame": 4, "pointer": "move", "x": 1}])", "[0]: \"y\" is missing"},
        BadScript{R"([{"frame": 4, "pointer": "down", "x": "left", "y": 2}])", "[0]: \"x\": expected a number, found \"left\""},
        BadScript{R"([{"frame": 4, "touch": "down", "x": 1, "y": 2}])", "[0]: \"finger\" is missing"},
        BadScript{R"([{"frame": 4, "touch": "up", "finger": -1}])", "[0]: \"finger\": expected a finger number of 0 or more, found -1"},
        BadScript{R"([{"frame": 4, "pointer": "down", "finger": 1, "x": 1, "y": 2}])",
                  "[0]: unexpected member \"finger\" in a \"pointer\" event"},
        BadScript{R"([{"frame": 4, "key": "A", "x": 1}])", "[0]: unexpected member \"x\" in a \"key\" event"},
        BadScript{R"([{"frame": 4, "key": "Enter"}])", "[0]: \"key\": unknown key \"Enter\""},
        BadScript{R"([{"frame": 4, "key": "None"}])", "[0]: \"key\": unknown key \"None\""},
        BadScript{R"([{"frame": 4, "key": 13}])", "[0]: \"key\": unknown key 13"},
        BadScript{R"([{"frame": 4, "focus": "no"}])", "[0]: \"focus\": expected true or false, found \"no\""},
        BadScript{R"([{"frame": 4, "pause": 1}])", "[0]: \"pause\": expected true or false, found 1"},
        BadScript{R"([{"frame": 4, "quit": false}])", "[0]: \"quit\": expected true, found false"},
        BadScript{R"([{"frame": 4, "quit": true, "colour": 1}])", "[0]: \"colour\": unknown field"},
        BadScript{R"([{"frame": 4, "pointer": "down", "x": 1e40, "y": 2}])", "[0]: \"x\": number out of range: 1e+40"}),
    PrintedName());

TEST(ScriptedInput, InvalidJsonNamesTheFileAndWhereTheTextBreaks) {
    try {
        ScriptedInput::Parse("[{\"frame\": 1,\n \"quit\": tru}]", "input.json");
        FAIL();
    } catch (const DataError& e) {
        std::string what = e.what();
        EXPECT_EQ(what.rfind("input.json: invalid JSON: ", 0), 0u) << what;
        EXPECT_NE(what.find("line 2"), std::string::npos) << what;
        EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
    }
}

TEST(ScriptedInput, AMissingFileIsAnErrorNamingIt) {
    EXPECT_THROW(
        {
            try {
                ScriptedInput::Load("/nonexistent/folder/input.json");
            } catch (const DataError& e) {
                EXPECT_EQ(e.file, "/nonexistent/folder/input.json");
                throw;
            }
        },
        DataError);
}

} // namespace
} // namespace engine::testing
