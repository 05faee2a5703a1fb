// Whole runs of the bottlesnatch executable, headless, on the demo content.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <unistd.h>

#include "support/GameProcess.h"
#include "support/StateDump.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

/// The engine demo's place in the shipped build list.
const char* const kDemoScene = "4";

// What a finished run leaves behind for the tests: its exit code and everything it wrote to
// stderr.
struct Result {
    int exitCode;
    std::string stderrText;
};

// Starts the real executable as a child process and judges it from outside, by exit code, stderr,
// state dump and stored preferences. The tests use one folder each; several runs within a test
// share its data folder.
class HeadlessRun : public ::testing::Test {
protected:
    /// Runs the game (on the demo content, unless args name other content) with a data folder of
    /// its own, and waits for it.
    Result Game(std::vector<std::string> args) {
        // Each insertion goes to the front, so the defaults end up ahead of the test's own
        // arguments.
        args.insert(args.begin(), {"--data-dir", folder.Path("data")});
        bool ownContent = std::find(args.begin(), args.end(), "--content") != args.end();
        bool ownScene = std::find(args.begin(), args.end(), "--scene") != args.end();
        if (!ownContent) args.insert(args.begin(), {"--content", TEST_CONTENT_DIR});
        // The demo's number means something in the test content's build list only. A test that
        // names other content therefore gets no scene number, and one that names a scene keeps its
        // own.
        if (!ownContent && !ownScene) args.insert(args.begin(), {"--scene", kDemoScene});
        // The messages go to a file and not a pipe: nobody reads while the parent waits, and a
        // child that filled a pipe would then block for good.
        std::string errPath = folder.Path("stderr.txt");
        // The file is emptied for each run, so a second run in the same test does not find the
        // messages of the first.
        int fd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = Spawn(args, fd);
        // The child writes through its own copy of the descriptor, so the parent can drop this one
        // before waiting.
        close(fd);
        int code = Wait(pid);
        return Result{code, folder.Read("stderr.txt")};
    }
    Json Dump(const std::string& name = "out.json") const { return Json::parse(folder.Read(name)); }
    /// The stored preferences (empty when nothing was stored).
    Json Prefs() const {
        std::string text = folder.Read("data/prefs.json");
        // Empty text is not valid JSON and would make the parser throw, hence the empty object in
        // its place.
        return text.empty() ? Json::object() : Json::parse(text);
    }

    TempFolder folder;
};

TEST_F(HeadlessRun, TheDemoSceneRunsAndItsDumpHoldsTheDemoObjects) {
    Result run = Game({"--headless", "--frames", "120", "--seed", "7", "--dump-state", folder.Path("out.json")});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("[error]"), std::string::npos) << run.stderrText;
    Json dump = Dump();
    EXPECT_EQ(dump["frame"], 120);
    EXPECT_EQ(dump["scenes"][0]["name"], "Demo");
    // Looked up by path before the lines below follow such lookups without a check of their own.
    for (const char* path : {"Stage/Turntable/Beacon/Light", "Hand", "Recorder"}) EXPECT_TRUE(Find(dump, path)) << path;

    // The frame routine toggled the light every half second of the two seconds run.
    const Json& blinker = ComponentOf(*Find(dump, "Stage/Turntable/Beacon"), "DemoBlinker");
    // Toggles are due at 0.5, 1.0, 1.5 and 2.0 seconds. The fourth falls on the very end of the
    // run and may or may not be counted, so three are enough.
    EXPECT_GE(blinker["blinks"].get<int>(), 3);
    // The light starts on and each blink flips it: after three blinks it must be off, after four
    // on.
    EXPECT_EQ((*Find(dump, "Stage/Turntable/Beacon/Light"))["active"], blinker["blinks"].get<int>() % 2 == 0);

    // The one-shot timer placed three bottles from the template, each with its drink's tint.
    const Json& shelf = *Find(dump, "Stage/Shelf");
    // An assertion, because the loop below indexes three children.
    ASSERT_EQ(shelf["children"].size(), 3u);
    const std::vector<std::string> drinks{"Beer", "Wine", "Soda"};
    for (int i = 0; i < 3; ++i) {
        const Json& bottle = shelf["children"][i];
        EXPECT_EQ(bottle["name"], "Bottle " + std::to_string(i + 1));
        EXPECT_TRUE(Find(dump, "Stage/Shelf/Bottle " + std::to_string(i + 1) + "/Cap"));
        const Json& b = ComponentOf(bottle, "DemoBottle");
        auto drink = std::find(drinks.begin(), drinks.end(), b["drink"].get<std::string>());
        ASSERT_NE(drink, drinks.end()) << b.dump();
        // The drink's place in the list is also the index of its tint. A bottle of Soda, third in
        // the list, must carry the third entry of tints. Which drink a bottle gets is left open.
        EXPECT_EQ(b["tint"], b["tints"][drink - drinks.begin()]);
    }
}

TEST_F(HeadlessRun, TheSameSeedAndInputGiveByteIdenticalDumpsAndThePointerMovesTheHand) {
    std::string input = folder.Write("input.json", R"([{"frame": 10, "pointer": "down", "x": 540, "y": 1500},
                                                      {"frame": 12, "pointer": "up"}])");
    // Both runs have the same arguments apart from the name of the dump, so a difference in the
    // dumps can only come from the game.
    for (const char* out : {"first.json", "second.json"}) {
        Result run = Game({"--headless", "--frames", "90", "--seed", "11", "--input", input, "--dump-state", folder.Path(out)});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    }
    // The raw text is compared, not the parsed values, so a change in the order or the formatting
    // of the output fails as well.
    EXPECT_EQ(folder.Read("first.json"), folder.Read("second.json"));
    Json dump = Dump("first.json");
    const Json& hand = *Find(dump, "Hand");
    // One entry for the press at frame 10; the release at frame 12 must not add another.
    EXPECT_EQ(ComponentOf(hand, "DemoPointerMover")["presses"], Json::parse("[[540.0, 1500.0]]"));
    // 100 pixels per unit: the press at (540, 1500) puts the hand at (5.4, 15), keeping its depth.
    EXPECT_FLOAT_EQ(hand["position"][0].get<float>(), 5.4f);
    EXPECT_FLOAT_EQ(hand["position"][1].get<float>(), 15.0f);
    EXPECT_FLOAT_EQ(hand["position"][2].get<float>(), 0.0f);
}

TEST_F(HeadlessRun, TheCrateFallsAndSoundsOnImpactAndTheHudButtonDropsItAgain) {
    // The button sits at the bottom centre of the 1080 × 1920 screen, 120 to 260 pixels up.
    std::string input = folder.Write("input.json", R"([{"frame": 200, "pointer": "down", "x": 540, "y": 190},
                                                      {"frame": 202, "pointer": "up"}])");
    // Long enough for two falls: the first has 200 frames before the button is pressed, and the
    // second the 220 frames after it.
    Result run = Game({"--headless", "--frames", "420", "--seed", "3", "--input", input, "--dump-state", folder.Path("out.json")});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(run.stderrText.find("[error]"), std::string::npos) << run.stderrText;
    Json dump = Dump();
    const Json& crate = *Find(dump, "Crate");
    // Resting on the ground (top at y = 0): the crate's centre half a unit up.
    EXPECT_NEAR(crate["position"][1].get<float>(), 0.5f, 0.05f);
    // One impact from the fall at the start and one from the fall after the button, which matches
    // the single drop counted by the button below.
    EXPECT_EQ(ComponentOf(crate, "DemoImpactSound")["impacts"], 2);
    EXPECT_EQ(ComponentOf(*Find(dump, "Hud/DropButton"), "DemoDropButton")["drops"], 1);
}

TEST_F(HeadlessRun, AScriptedQuitRunsTheQuitNotificationAndEndsThatFrameWithExitZero) {
    std::string input = folder.Write("quit.json", R"([{"frame": 30, "quit": true}])");
    Result run = Game({"--headless", "--frames", "120", "--input", input, "--dump-state", folder.Path("out.json")});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    // The quit comes at frame 30 of 120 allowed, so the dump's frame number shows that the run
    // ended there and did not go on to its limit.
    EXPECT_EQ(Dump()["frame"], 30);
    // This preference is the trace of the quit notification; the next test shows that it is absent
    // when a run ends without one.
    EXPECT_EQ(Prefs()["demo_quit"], 1);
}

TEST_F(HeadlessRun, TheFrameLimitEndsTheRunWithoutTheQuitNotification) {
    // Ends at the same frame as the scripted quit above, so the two tests differ only in what
    // ended the run.
    Result run = Game({"--headless", "--frames", "30", "--dump-state", folder.Path("out.json")});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(Dump()["frame"], 30);
    EXPECT_FALSE(Prefs().contains("demo_quit"));
}

TEST_F(HeadlessRun, WithoutAWindowItSaysItRunsHeadlessAndATerminateSignalQuitsCleanly) {
    // A pipe is used here, unlike in Game(), because the test has to read the first message while
    // the game is still running.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    // Neither --headless nor a frame limit is given: the game has to find out for itself that
    // there is no window, and it runs until the signal comes.
    pid_t pid = Spawn({"--content", TEST_CONTENT_DIR, "--scene", kDemoScene, "--data-dir", folder.Path("data"), "--dump-state", folder.Path("out.json")},
                      pipeFds[1]);
    // The parent's writing end has to be closed, or the read below would wait forever if the child
    // ended without printing a line.
    close(pipeFds[1]);
    std::string firstLine;
    char c;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') firstLine += c;
    // Sent only after a whole line has arrived, so the game is known to be up and printing by
    // then.
    kill(pid, SIGTERM);
    close(pipeFds[0]);
    EXPECT_EQ(Wait(pid), 0);
    EXPECT_NE(firstLine.find("running headless"), std::string::npos) << firstLine;
    // The signal has to take the ordinary way out. A process simply killed by it would leave
    // neither this preference nor the dump, and its exit code would not be 0.
    EXPECT_EQ(Prefs()["demo_quit"], 1);
    EXPECT_TRUE(folder.Exists("out.json"));
}

TEST_F(HeadlessRun, AScreenshotEndsTheRunAfterItsFrameUnlessTheFrameLimitSaysOtherwise) {
    // An empty string stands for a run without a frame limit, which ends with the screenshot at
    // frame 4. With a limit of 9 the screenshot is still taken at frame 4, but the run goes on to
    // frame 9.
    for (const char* frames : {"", "9"}) {
        std::vector<std::string> args{"--headless", "--screenshot", folder.Path("shot.png"), "--screenshot-frame", "4",
                                      "--dump-state", folder.Path("out.json")};
        if (*frames) args.insert(args.end(), {"--frames", frames});
        Result run = Game(args);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        // The eight bytes with which a PNG file begins, enough to tell that a real image was
        // written.
        EXPECT_EQ(folder.Read("shot.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
        EXPECT_EQ(Dump()["frame"], *frames ? 9 : 4);
    }
}

// One way to start the game wrongly, with the answer expected from it.
struct BadRun {
    const char* name;
    // An argument beginning with @ means a path in the test's folder, which is not yet known when
    // this table is built.
    std::vector<std::string> args;
    std::string said;  // a part of the message on stderr
    int exitCode;      // 2 for a usage error, 1 for a run that failed
};
// GoogleTest finds this by the argument's type and prints the case by its name instead of as raw
// bytes. It has to stay in the namespace of BadRun to be found.
void PrintTo(const BadRun& run, std::ostream* os) { *os << run.name; }

class HeadlessBadRun : public HeadlessRun, public ::testing::WithParamInterface<BadRun> {};

TEST_P(HeadlessBadRun, FailsWithTheExitCodeOfItsKindAndAMessageOnStderr) {
    // The first entry is valid and the second has an unknown pointer action, so the message must
    // point to index 1, counted from 0.
    folder.Write("malformed.json", R"([{"frame": 1, "quit": true}, {"frame": 2, "pointer": "press", "x": 1, "y": 1}])");
    // Serves two cases: a build list naming a scene that does not exist, and an ordinary file used
    // as if it were a folder, under which no recording can be created.
    folder.Write("broken/build.json", R"({"scenes": ["scenes/Missing"]})");
    // The limit makes a run that starts in spite of its bad arguments end soon. The case's own
    // arguments follow, so a second --frames has to be checked too.
    std::vector<std::string> args{"--headless", "--frames", "5"};
    // Searching backwards from position 0 can match at the very start only, so an @ further inside
    // an argument is left alone. "@missing.json" becomes the path of missing.json in the folder.
    for (const std::string& a : GetParam().args) args.push_back(a.rfind("@", 0) == 0 ? folder.Path(a.substr(1)) : a);
    Result run = Game(args);
    EXPECT_EQ(run.exitCode, GetParam().exitCode);
    // Only a part of the message is looked for, because paths in it differ from run to run; the
    // whole of stderr is shown when it is not found.
    EXPECT_NE(run.stderrText.find(GetParam().said), std::string::npos) << run.stderrText;
}

INSTANTIATE_TEST_SUITE_P(
    BadRuns, HeadlessBadRun,
    ::testing::Values(BadRun{"UnknownFlag", {"--no-such-flag"}, "--no-such-flag", 2},
                      BadRun{"NegativeFrames", {"--frames", "-3"}, "--frames: expected a whole number of frames, 0 or more; found \"-3\"", 2},
                      BadRun{"NegativeSeed", {"--seed", "-1"}, "--seed: expected a seed, 0 or more; found \"-1\"", 2},
                      BadRun{"SeedBeyondSixtyFourBits", {"--seed", "18446744073709551616"}, "--seed: expected a seed", 2},
                      BadRun{"ZeroDelta", {"--dt", "0"}, "--dt: must be above 0 and at most 0.1; found \"0\"", 2},
                      BadRun{"DeltaAboveTheClamp", {"--dt", "0.25"}, "--dt: must be above 0 and at most 0.1; found \"0.25\"", 2},
                      BadRun{"ScreenshotFrameZero", {"--screenshot-frame", "0"}, "--screenshot-frame: expected a frame number, 1 or more", 2},
                      BadRun{"NotASceneNumber", {"--scene", "two"}, "--scene: expected a scene number", 2},
                      BadRun{"SceneBeyondTheBuildList", {"--scene", "40"}, "build.json", 1},
                      BadRun{"UnknownLogLevel", {"--log-level", "loud"}, "--log-level", 2},
                      BadRun{"MissingInputFile", {"--input", "@missing.json"}, "missing.json", 1},
                      BadRun{"MalformedInputFile", {"--input", "@malformed.json"}, "malformed.json: [1]: \"pointer\"", 1},
                      BadRun{"BrokenContent", {"--content", "@broken"}, "Missing", 1},
                      BadRun{"UnwritableScreenshot", {"--screenshot", "@missing/shot.png"},
                             "missing/shot.png: cannot write the PNG file: No such file or directory", 1},
                      BadRun{"LevelsWithoutAutoplay", {"--levels", "3"}, "--levels requires --autoplay", 2},
                      BadRun{"NegativeLevels", {"--autoplay", "--levels", "-1"}, "--levels: expected a number of levels, 0 or more", 2},
                      BadRun{"UnwritableRecording", {"--record", "@broken/build.json/run.json"}, "build.json/run.json", 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::testing
