// The input recorder: a run's input written down as a script that drives the same run again.
#include <gtest/gtest.h>

#include "engine/app/Runner.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/platform/headless/InputRecorder.h"
#include "engine/platform/headless/ScriptedInput.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

// Gives each test a temporary content folder with a single empty scene, so the recorded input
// comes from the script and not from anything in the game.
class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("content/build.json", R"({"scenes": ["scenes/Empty"]})");
        folder.Write("content/scenes/Empty.json", R"({"objects": []})");
        options.contentDir = folder.Path("content");
        options.dataDir = folder.Path("data");
        // Must match the seed passed to the recorder in RunRecorded and the one in the script
        // below, or the recorded text would differ.
        options.seed = 9;
    }
    /// Runs the script headless with a recorder and returns what it recorded.
    ScriptedInput RunRecorded(const ScriptedInput& script) {
        // Platform and recorder share the same dt, which lets the recorder leave out frames of the
        // usual length and write down the odd ones.
        HeadlessPlatform platform(options.dt, script);
        InputRecorder recorder(options.dt, 9);
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot
        // be used in a function that returns one.
        EXPECT_EQ(engine::Run(options, platform, {&recorder}), 0);
        return recorder.Recording();
    }

    TempFolder folder;
    RunOptions options;
};

TEST_F(InputRecorderTest, ARunRecordsTheScriptThatDroveItWithItsSeedScreensOddDeltasAndLastFrame) {
    const ScriptedInput script = ScriptedInput::Parse(R"([
        {"frame": 1, "seed": 9},
        {"frame": 1, "screen": [540, 960]},
        {"frame": 1, "pointer": "down", "x": 270, "y": 150},
        {"frame": 2, "dt": 0.05},
        {"frame": 2, "pointer": "move", "x": 300, "y": 150},
        {"frame": 3, "screen": [600, 1000]},
        {"frame": 3, "keyDown": "Space"},
        {"frame": 5, "keyUp": "Space"},
        {"frame": 5, "pointer": "up", "x": 300, "y": 150},
        {"frame": 6, "end": true}])", "script.json");
    // The run lasts as long as the script, to its "end" entry at frame 6, so the recording closes
    // on the same frame.
    options.frames = script.EndFrame();
    // Both sides are written by Text(), so the spacing of the literal above plays no part in the
    // comparison.
    EXPECT_EQ(RunRecorded(script).Text(), script.Text());
}

TEST_F(InputRecorderTest, AHeadlessRunAtTheFixedDeltaRecordsNoScreenAndNoDeltas) {
    options.frames = 4;
    ScriptedInput script;
    // The quit at frame 2 ends the run before its limit of 4 frames, so "end" is recorded at frame
    // 2.
    script.Add(2, InputEvent{InputEvent::Type::Quit});
    const ScriptedInput recorded = RunRecorded(script);
    EXPECT_EQ(recorded.Text(), "[{\"frame\":1,\"seed\":9},\n {\"frame\":2,\"quit\":true},\n {\"frame\":2,\"end\":true}]\n");
}

TEST_F(InputRecorderTest, ARecordingThatCannotBeWrittenSaysWhy) {
    InputRecorder recorder(options.dt, 9);
    // A regular file now stands where Save needs a folder, so nothing can be created below it.
    folder.Write("taken", "a file, not a folder");
    try {
        recorder.Save(folder.Path("taken/run.json"));
        FAIL();
    } catch (const std::runtime_error& e) {
        // The message must name the path that could not be written, not just report a failure.
        EXPECT_NE(std::string(e.what()).find("taken/run.json"), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace engine::testing
