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

// Frame 11 is written before frame 10 to show that entries are filed by their number. Within frame
// 10 the pointer event stays ahead of the touch, as in the text.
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
    // 10.5 has an exact float value, so comparing for equality is sound here.
    EXPECT_EQ(ten[1].position, Vec2(10.5f, 20));
    ASSERT_EQ(script.EventsOf(11).size(), 1u);
    EXPECT_EQ(script.EventsOf(11)[0].type, T::PointerMove);
    EXPECT_EQ(script.EventsOf(11)[0].position, Vec2(700, 1500));
    ASSERT_EQ(script.EventsOf(40).size(), 1u);
    EXPECT_EQ(script.EventsOf(40)[0].type, T::PointerUp);
    ASSERT_EQ(script.EventsOf(60).size(), 1u);
    EXPECT_EQ(script.EventsOf(60)[0].type, T::Focus);
    // For focus and pause events the flag carries the value from the text, so losing the focus is
    // a Focus event with a false flag.
    EXPECT_FALSE(script.EventsOf(60)[0].flag);
    ASSERT_EQ(script.EventsOf(61).size(), 1u);
    EXPECT_EQ(script.EventsOf(61)[0].type, T::Pause);
    EXPECT_TRUE(script.EventsOf(61)[0].flag);
    ASSERT_EQ(script.EventsOf(90).size(), 1u);
    EXPECT_EQ(script.EventsOf(90)[0].type, T::Quit);
    // A frame without entries gives an empty list, so a caller can ask for any frame without
    // checking first.
    EXPECT_TRUE(script.EventsOf(12).empty());
    EXPECT_TRUE(script.HasQuit());
    // An empty list is a valid script that does nothing, not an error.
    EXPECT_FALSE(ScriptedInput::Parse("[]", "empty.json").HasQuit());
}

// One "key" entry stands for a press and a release in the same frame, and the world must report
// both even though the key is never seen held.
TEST(ScriptedInput, AKeyEventIsPressedAndReleasedWithinItsFrame) {
    ScriptedInput script = ScriptedInput::Parse(R"([{"frame": 2, "key": "RightArrow"}])", "keys.json");
    // The script has no "dt" entries, so each frame takes the delta given here.
    HeadlessPlatform platform(1.0 / 60.0, script);
    TestWorld world;
    std::vector<InputEvent> events;
    std::vector<bool> down, held, up;
    for (int frame = 1; frame <= 3; ++frame) {
        // Emptied for each frame so that an event from an earlier frame cannot be queued a second
        // time.
        events.clear();
        platform.PollEvents(events);
        for (const InputEvent& e : events) world.QueueInput(e);
        world.Step(platform.NextFrameDelta());
        // Read after the step, when the input state still answers for the frame just played.
        down.push_back(Input::GetKeyDown(KeyCode::RightArrow));
        held.push_back(Input::GetKey(KeyCode::RightArrow));
        up.push_back(Input::GetKeyUp(KeyCode::RightArrow));
    }
    EXPECT_EQ(down, (std::vector<bool>{false, true, false}));
    // False in frame 2 as well: by the time the state is read the release has been applied, so
    // only the down and up edges show the key.
    EXPECT_EQ(held, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(up, (std::vector<bool>{false, true, false}));
}

TEST(ScriptedInput, ARecordedRunGivesItsSeedScreensFrameDeltasHeldKeysAndEnd) {
    // The seed is the largest unsigned 64-bit number. Reading it through a signed integer or a
    // double would change it.
    ScriptedInput script = ScriptedInput::Parse(R"([
        {"frame": 1, "seed": 18446744073709551615},
        {"frame": 1, "screen": [540, 960]},
        {"frame": 3, "dt": 0.0213},
        {"frame": 3, "keyDown": "LeftArrow"},
        {"frame": 5, "screen": [600, 1000]},
        {"frame": 6, "keyUp": "LeftArrow"},
        {"frame": 9, "end": true}
    ])", "recorded.json");

    EXPECT_EQ(script.Seed(), 18446744073709551615u);
    ASSERT_TRUE(script.ScreenOf(1));
    EXPECT_EQ(script.ScreenOf(1)->width, 540);
    EXPECT_EQ(script.ScreenOf(1)->height, 960);
    // The text gives only a width and a height, so the safe area is the whole screen.
    EXPECT_EQ(script.ScreenOf(1)->safeArea, (Rect{0, 0, 540, 960}));
    // Only the frames where the script sets a screen have one. Frame 2 gives nothing, although the
    // size from frame 1 is still in force.
    EXPECT_FALSE(script.ScreenOf(2));
    EXPECT_EQ(script.ScreenOf(5)->width, 600);
    EXPECT_EQ(script.DeltaOf(3), 0.0213);
    // A delta likewise belongs to its own frame and does not carry over to frame 4.
    EXPECT_FALSE(script.DeltaOf(4));
    // Unlike "key", a "keyDown" entry makes a single event. The release comes from the "keyUp"
    // entry in frame 6, so the key is held in between.
    ASSERT_EQ(script.EventsOf(3).size(), 1u);
    EXPECT_EQ(script.EventsOf(3)[0].type, T::KeyDown);
    EXPECT_EQ(script.EventsOf(3)[0].key, KeyCode::LeftArrow);
    ASSERT_EQ(script.EventsOf(6).size(), 1u);
    EXPECT_EQ(script.EventsOf(6)[0].type, T::KeyUp);
    EXPECT_EQ(script.EndFrame(), 9);
    // An end is not a quit: it names the last frame but puts no Quit event into the script.
    EXPECT_FALSE(script.HasQuit());
    EXPECT_FALSE(ScriptedInput::Parse("[]", "empty.json").EndFrame());
    EXPECT_FALSE(ScriptedInput::Parse("[]", "empty.json").Seed());
}

TEST(ScriptedInput, ItsTextReadsBackToTheSameScript) {
    ScriptedInput script;
    script.SetSeed(42);
    script.SetScreen(1, 540, 960);
    // 150.1 has no exact float value, so the text must carry enough digits to give back the very
    // same float.
    script.Add(1, InputEvent{T::PointerDown, Vec2(270.25f, 150.1f)});
    // 1/57 has no finite binary or decimal form, so a delta written with too few digits would read
    // back as a different double.
    script.SetDelta(2, 1.0 / 57.0);
    script.Add(2, InputEvent{T::PointerMove, Vec2(301, 150)});
    script.Add(2, InputEvent{T::TouchDown, Vec2(10, 20), 3});
    // Space goes down and up in frame 3 while A stays down until frame 4, which covers both ways
    // of writing a key.
    script.Add(3, InputEvent{T::KeyDown, Vec2(0), 0, KeyCode::Space});
    script.Add(3, InputEvent{T::KeyUp, Vec2(0), 0, KeyCode::Space});
    script.Add(3, InputEvent{T::KeyDown, Vec2(0), 0, KeyCode::A});
    script.Add(4, InputEvent{T::KeyUp, Vec2(0), 0, KeyCode::A});
    script.Add(4, InputEvent{T::PointerUp, Vec2(301, 150)});
    script.Add(4, InputEvent{T::TouchUp, Vec2(11, 21), 3});
    // A false flag here and a true one on the next line, so a flag that is dropped or fixed to one
    // value is noticed.
    script.Add(5, InputEvent{T::Focus, Vec2(0), 0, KeyCode::None, false});
    script.Add(5, InputEvent{T::Pause, Vec2(0), 0, KeyCode::None, true});
    script.SetScreen(6, 600, 1000);
    script.Add(7, InputEvent{T::Quit});
    script.SetEndFrame(7);

    const std::string text = script.Text();
    ScriptedInput read = ScriptedInput::Parse(text, "recorded.json");
    // Writing the script that was read gives the same text again, so saving it repeatedly does not
    // alter it.
    EXPECT_EQ(read.Text(), text);
    EXPECT_EQ(read.Seed(), 42u);
    EXPECT_EQ(read.EndFrame(), 7);
    EXPECT_TRUE(read.HasQuit());
    EXPECT_EQ(read.DeltaOf(2), 1.0 / 57.0) << "deltas to the last bit";
    EXPECT_EQ(read.ScreenOf(6)->height, 1000);
    // Equal texts alone would not show a field that is lost in writing, since it would be missing
    // from both. The events are therefore compared with the ones put in, field by field.
    for (int frame = 1; frame <= 7; ++frame) {
        const std::vector<InputEvent>& want = script.EventsOf(frame);
        const std::vector<InputEvent>& got = read.EventsOf(frame);
        // An assertion that stops the test, because the loop below indexes got by the size of
        // want.
        ASSERT_EQ(got.size(), want.size()) << "frame " << frame;
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].type, want[i].type) << "frame " << frame << " event " << i;
            EXPECT_EQ(got[i].position, want[i].position) << "frame " << frame << " event " << i;
            EXPECT_EQ(got[i].finger, want[i].finger) << "frame " << frame << " event " << i;
            EXPECT_EQ(got[i].key, want[i].key) << "frame " << frame << " event " << i;
            EXPECT_EQ(got[i].flag, want[i].flag) << "frame " << frame << " event " << i;
        }
    }
    // A key pressed and released within a frame is one entry; one held over frames is two.
    EXPECT_NE(text.find(R"({"frame":3,"key":"Space"})"), std::string::npos) << text;
    // A is released only in frame 4, so its press and release cannot share one entry.
    EXPECT_NE(text.find(R"({"frame":3,"keyDown":"A"})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"({"frame":4,"keyUp":"A"})"), std::string::npos) << text;
}

TEST(ScriptedInput, TheHeadlessBackendTakesTheScriptsFrameDeltasAndScreens) {
    ScriptedInput script = ScriptedInput::Parse(R"([{"frame": 1, "screen": [540, 960]}, {"frame": 2, "dt": 0.05},
                                                    {"frame": 3, "screen": [600, 1000]}])", "recorded.json");
    // 0.02 is the delta for frames where the script gives none.
    HeadlessPlatform platform(0.02, script);
    TestWorld world;
    // Asked before any poll, the backend already reports the screen of frame 1, so a game can lay
    // itself out for it at start-up.
    EXPECT_EQ(platform.Screen().width, 540) << "the screen at start-up";
    // Connects the backend to this world, so that later screens from the script reach its
    // application state.
    platform.Install(world);
    std::vector<double> deltas;
    std::vector<int> widths;
    std::vector<InputEvent> events;
    for (int frame = 1; frame <= 4; ++frame) {
        // Asked for before the poll of the same frame, yet the 0.05 of frame 2 must come with the
        // second call.
        deltas.push_back(platform.NextFrameDelta());
        platform.PollEvents(events);
        // Read before the step, so a new screen has to be in place when its frame is played.
        widths.push_back(world.app().screenWidth);
        world.Step(deltas.back());
    }
    // The scripted delta holds for frame 2 alone, and frame 3 is back at 0.02.
    EXPECT_EQ(deltas, (std::vector<double>{0.02, 0.05, 0.02, 0.02}));
    // A screen stays until the next one: 540 lasts through frame 2, and 600 goes on in frame 4,
    // which has no entry.
    EXPECT_EQ(widths, (std::vector<int>{540, 540, 600, 600}));
    EXPECT_EQ(world.app().screenHeight, 1000);
    EXPECT_EQ(world.app().safeArea, (Rect{0, 0, 600, 1000}));
    EXPECT_EQ(HeadlessPlatform(0.02, ScriptedInput()).Screen().width, 1080) << "without a script's screen";
}

struct BadScript {
    const char* text;
    const char* message;  // the whole error, after the file name
};
void PrintTo(const BadScript& bad, std::ostream* os) { *os << bad.text; }

/// A script whose first event holds count lists, each the only entry of the one before.
const char* DeeplyNested(int count) {
    // Static so that the returned pointer stays valid after the call. Another call overwrites the
    // text, so only the latest result can be used.
    static std::string text;
    // A count of 3 gives "nested": [[[]]], with as many closing brackets as opening ones.
    text = R"([{"frame": 1, "nested": )" + std::string(static_cast<size_t>(count), '[') +
           std::string(static_cast<size_t>(count), ']') + "}]";
    return text.c_str();
}

class ScriptedInputErrors : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptedInputErrors, NameTheFileAndTheEventAndSayWhatIsWrong) {
    // Only DataError is caught. An exception of another type leaves the test body, and GoogleTest
    // reports it as a failure.
    try {
        ScriptedInput::Parse(GetParam().text, "input.json");
        FAIL() << "accepted " << GetParam().text;
    } catch (const DataError& e) {
        // The whole message is compared, so a change of wording in the parser needs the same
        // change in the tables below.
        EXPECT_EQ(std::string(e.what()), std::string("input.json: ") + GetParam().message);
    }
}

// Events are numbered from 0, so [1] is the second one. Several cases sit at a limit: 1e40 fits a
// double but not a float, so it is reported as out of range, while 1e400 does not even fit a
// double and fails as JSON. 99999999999 is a whole number too large for a 32-bit frame number. The
// 60000 nested lists must end in an ordinary error at a depth of 100.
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
                  "[1]: no event kind: expected one of \"pointer\", \"touch\", \"key\", \"keyDown\", \"keyUp\", \"focus\", "
                  "\"pause\", \"quit\", \"dt\", \"screen\", \"seed\" or \"end\""},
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
        BadScript{R"([{"frame": 4, "pointer": "down", "x": 1e40, "y": 2}])", "[0]: \"x\": number out of range: 1e+40"},
        BadScript{R"([{"frame": 4, "quit": true}, {"frame": 5, "pointer": "down", "x": 1e400, "y": 2}])",
                  "[1]: invalid JSON: number overflow parsing '1e400'"},
        BadScript{R"([{"frame": 99999999999, "quit": true}])",
                  "[0]: \"frame\": expected a frame number of 1 or more, found 99999999999"},
        BadScript{DeeplyNested(60000), "[0]: nested deeper than 100 lists and objects"},
        BadScript{R"([{"frame": 4, "keyDown": "Enter"}])", "[0]: \"keyDown\": unknown key \"Enter\""},
        BadScript{R"([{"frame": 4, "keyUp": "A", "x": 1}])", "[0]: unexpected member \"x\" in a \"keyUp\" event"},
        BadScript{R"([{"frame": 4, "dt": 0}])", "[0]: \"dt\": expected seconds above 0, found 0"},
        BadScript{R"([{"frame": 4, "dt": -0.5}])", "[0]: \"dt\": expected seconds above 0, found -0.5"},
        BadScript{R"([{"frame": 4, "dt": "0.02"}])", "[0]: \"dt\": expected seconds above 0, found \"0.02\""},
        BadScript{R"([{"frame": 4, "dt": 0.02}, {"frame": 4, "dt": 0.03}])", "[1]: a second \"dt\" for frame 4"},
        BadScript{R"([{"frame": 1, "screen": [540]}])", "[0]: \"screen\": expected [width, height] in pixels (1 to 16384), found a list"},
        BadScript{R"([{"frame": 1, "screen": [540, 0]}])", "[0]: \"screen\": expected [width, height] in pixels (1 to 16384), found a list"},
        BadScript{R"([{"frame": 1, "screen": "540x960"}])",
                  "[0]: \"screen\": expected [width, height] in pixels (1 to 16384), found \"540x960\""},
        BadScript{R"([{"frame": 1, "screen": [540, 960]}, {"frame": 1, "screen": [540, 960]}])", "[1]: a second \"screen\" for frame 1"},
        BadScript{R"([{"frame": 1, "seed": -1}])", "[0]: \"seed\": expected a whole number of 0 or more, found -1"},
        BadScript{R"([{"frame": 1, "seed": 1.5}])", "[0]: \"seed\": expected a whole number of 0 or more, found 1.5"},
        BadScript{R"([{"frame": 2, "seed": 7}])", "[0]: \"seed\" belongs to frame 1, found frame 2"},
        BadScript{R"([{"frame": 1, "seed": 7}, {"frame": 1, "seed": 7}])", "[1]: a second \"seed\""},
        BadScript{R"([{"frame": 9, "end": false}])", "[0]: \"end\": expected true, found false"},
        BadScript{R"([{"frame": 9, "end": true}, {"frame": 12, "end": true}])", "[1]: a second \"end\" (the run already ends after frame 9)"},
        BadScript{R"([{"frame": 3, "quit": true}, {"frame": 9, "end": true}, {"frame": 10, "pointer": "up"}])",
                  "[2]: frame 10 comes after the end of the run at frame 9"}),
    PrintedName());

// A file cut short, inside an event or between events.
INSTANTIATE_TEST_SUITE_P(
    CutFiles, ScriptedInputErrors,
    ::testing::Values(
        BadScript{R"([{"frame":1,"seed":5},
 {"frame":7,"pointer":"down","x":540.0,"y":30)", "[1]: the file ends inside this event (cut short?)"},
        BadScript{R"([{"frame":1,"seed":5},
 {"frame":7,"pointer":"down","x":540.0,"y":300.0},
 {"fr)", "[2]: the file ends inside this event (cut short?)"},
        BadScript{R"([{"frame":1,"seed":5},
 {"frame":7,"pointer":"down","x":540.0,"y":300.0},)", "the file ends after 2 events, before the list is closed (cut short?)"},
        BadScript{R"([{"frame":1,"seed":5})", "the file ends after 1 event, before the list is closed (cut short?)"}),
    PrintedName());

TEST(ScriptedInput, InvalidJsonNamesTheFileTheEventAndWhereTheTextBreaks) {
    try {
        ScriptedInput::Parse("[{\"frame\": 1, \"quit\": true},\n {\"frame\": 2,\n \"quit\": tru}]", "input.json");
        FAIL();
    } catch (const DataError& e) {
        std::string what = e.what();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the file and the event.
        EXPECT_EQ(what.rfind("input.json: [1]: invalid JSON: ", 0), 0u) << what;
        // The line is counted from the start of the file and not from the start of the event, so
        // it can be looked up in an editor.
        EXPECT_NE(what.find("line 3"), std::string::npos) << what;
        // The JSON library begins its own messages with this tag, which must not reach the reader.
        EXPECT_EQ(what.find("json.exception"), std::string::npos) << what;
    }
}

TEST(ScriptedInput, AMissingFileIsAnErrorNamingIt) {
    // The inner try checks the exception's file and then throws it on, so the type and the field
    // are both tested. If Load threw nothing, the inner check would be skipped and EXPECT_THROW
    // would fail.
    EXPECT_THROW(
        {
            try {
                ScriptedInput::Load("/nonexistent/folder/input.json");
            } catch (const DataError& e) {
                // The file is held as a field of the error, so a caller can get the path without
                // taking the message apart.
                EXPECT_EQ(e.file, "/nonexistent/folder/input.json");
                // Without this the exception would end here and EXPECT_THROW would report that
                // nothing was thrown.
                throw;
            }
        },
        DataError);
}

} // namespace
} // namespace engine::testing
