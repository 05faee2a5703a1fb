// The runner: start-up order, the application state, how a run ends, the state dump, bad files.
#include <gtest/gtest.h>

#include <map>

#include "engine/app/Application.h"
#include "engine/app/GameEntry.h"
#include "engine/app/Input.h"
#include "engine/app/InputHook.h"
#include "engine/app/Platform.h"
#include "engine/app/Prefs.h"
#include "engine/app/Random.h"
#include "engine/app/Runner.h"
#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "support/TempFolder.h"

namespace engine::testing {
namespace {

/// What the probe and the start-up functions saw, for the test to check.
struct Seen {
    // Entries are added in the order the start-up functions run, so comparing the whole vector
    // checks both the order and what each function found.
    std::vector<std::string> startup;
    // A copy taken while the run's world is current, so a test can read it after Run has returned.
    ApplicationState app;
    bool touchSupported = false;
};
// This is global because the start-up functions take no arguments and the probe is created from
// scene JSON, so neither can be handed a test's own object. SetUp resets it before each test.
Seen g_seen;

// The probe sits in the Tiny scene. Its settings arrive through the scene JSON, and its results
// leave through the state dump, g_seen or the stored preferences.
class RunnerProbe : public Component {
public:
    int quitAtFrame = 0;   // calls Application::Quit() in this frame's Update (0: never)
    // The -1 also serves as a marker: a drawn value is 0 or more, so ProbeState reads a negative
    // value as "OnCreate has not run yet".
    float firstDraw = -1;  // the first value drawn from the shared random source (at OnCreate)
    int lateFrames = 0;    // frames whose PostUpdate ran
    int loadAtFrame = 0;   // asks for scene 1 (added) in this frame's Update (0: never)
    std::string templateInRoutine;  // read by a routine started at Start, a frame later
    // This is not listed in Reflect, so it never appears in the dump. ProbeState reads it from the
    // live object instead.
    bool started = false;

    // The names given here are the keys that the scene JSON sets and the dump writes. Renaming one
    // means changing the JSON texts and the DumpedProbe lookups in the tests below.
    static void Reflect(Fields<RunnerProbe>& f) {
        f("quitAtFrame", &RunnerProbe::quitAtFrame)("firstDraw", &RunnerProbe::firstDraw)("lateFrames", &RunnerProbe::lateFrames)(
            "loadAtFrame", &RunnerProbe::loadAtFrame)("templateInRoutine", &RunnerProbe::templateInRoutine);
    }
    void OnCreate() override {
        // The same-seed test expects this to be the very first value of a source seeded with 7.
        // Any earlier draw from the shared source, for instance in a start-up function, would
        // shift it.
        firstDraw = Random::value();
        g_seen.app = World::Current().app();
        g_seen.touchSupported = Input::touchSupported();
    }
    void Start() override {
        started = true;
        if (!templateInRoutine.empty()) StartRoutine(ReadTemplate());
    }
    Routine ReadTemplate() {
        // Start runs in frame 1 and the wait ends in frame 2, which is why the broken template
        // case expects the run to stop at frame 2.
        co_await WaitFrame();
        // The result is dropped on purpose: the call is here for the error that a broken template
        // raises from inside a routine.
        World::Current().resources().Template(templateInRoutine);
    }
    void Update() override {
        // Frames count from 1, so a quitAtFrame of 0 never matches. A call in frame 2 does not cut
        // the run short at once: frame 3 still runs and is the last.
        if (Time::frameCount() == quitAtFrame) Application::Quit();
        // Index 1 exists only in the two-scene build list that RunLateBadFile writes. The load is
        // asynchronous, so a request in frame 2 meets the bad file in frame 3.
        if (Time::frameCount() == loadAtFrame) World::Current().sceneManager().LoadSceneAsync(1, LoadSceneMode::Additive);
    }
    // With one probe present from frame 1, this count equals the number of the last frame only if
    // that frame ran through its PostUpdate.
    void PostUpdate() override { ++lateFrames; }
    // Leaves a trace that outlives the world: QuitPrefStored looks for this key in the preferences
    // file once the run is over.
    void OnApplicationQuit() override { Prefs::SetInt("probe_quit", 1); }
};
// Ties the "type" text in the scene JSON to this class. A type that is not registered, such as
// "Nope" below, makes the scene fail to load.
ENGINE_COMPONENT(RunnerProbe, "RunnerProbe")

std::string ProbeState() {
    // Before scene 0 is loaded there is no probe to find, which is what BeforeLoadFirst is
    // expected to report.
    auto* probe = World::Current().FindFirst<RunnerProbe>();
    if (!probe) return "no probe";
    // The brackets matter, because + binds tighter than the conditional operator. With firstDraw
    // at 0.3 and started still false the result is "awake, not started".
    return std::string(probe->firstDraw >= 0 ? "awake" : "not awake") + (probe->started ? ", started" : ", not started");
}
void AfterLoad() { g_seen.startup.push_back("after load: " + ProbeState()); }
void BeforeLoadFirst() { g_seen.startup.push_back("before load 1: " + ProbeState()); }
// Does not look at the world; only its place after "before load 1" matters, as functions of the
// same phase run in the order they register.
void BeforeLoadSecond() { g_seen.startup.push_back("before load 2"); }
// The after-load function registers first: phases run in phase order, not registration order.
ENGINE_STARTUP(StartupPhase::AfterFirstSceneLoad, &AfterLoad)
ENGINE_STARTUP(StartupPhase::BeforeFirstSceneLoad, &BeforeLoadFirst)
ENGINE_STARTUP(StartupPhase::BeforeFirstSceneLoad, &BeforeLoadSecond)

/// A backend with a small screen, touch, a fixed delta, events by frame and a close request; it
/// keeps the errors it was asked to show.
class FakePlatform : public Platform {
public:
    std::map<int, std::vector<InputEvent>> events;
    int closeAtFrame = 0;  // 0: never
    std::vector<std::string> shownErrors;

    std::string Name() const override { return "fake"; }
    // The safe area is smaller than the screen, so a test can tell a passed-on safe area from one
    // filled in from the width and height.
    ScreenInfo Screen() const override { return ScreenInfo{720, 1280, Rect{0, 40, 720, 1200}}; }
    bool TouchSupported() const override { return true; }
    double NextFrameDelta() override { return 0.02; }
    void PollEvents(std::vector<InputEvent>& out) override {
        // Each poll counts as one frame and the first poll is frame 1, so the keys of events are
        // frame numbers only as long as the runner polls once a frame.
        auto it = events.find(++_frame);
        if (it != events.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
    // Stays true once reached, like a window that has been asked to close. With closeAtFrame at 4
    // it is false after the third poll and true after the fourth. The first half of the test keeps
    // 0 from meaning "at once".
    bool CloseRequested() const override { return closeAtFrame > 0 && _frame >= closeAtFrame; }
    void ShowError(const std::string& message) override { shownErrors.push_back(message); }
    /// The frames whose events were polled.
    int frames() const { return _frame; }

private:
    int _frame = 0;
};

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // All tests of a process share g_seen, so without this the start-up entries of one run
        // would be added to those of the one before.
        g_seen = Seen{};
        WriteContent(0);
        options.contentDir = folder.Path("content");
        options.dataDir = folder.Path("data");
        options.dumpStatePath = folder.Path("out/state.json");
        options.version = "1.2.3";
        options.seed = 7;
        // A limit lets a run end even when nothing asks it to quit. Tests that check another
        // ending replace it.
        options.frames = 3;
    }
    // Can be called again before Run to replace the scene from SetUp with one whose probe quits in
    // the given frame.
    void WriteContent(int quitAtFrame) {
        folder.Write("content/build.json", R"({"scenes": ["scenes/Tiny"]})");
        // The raw text is cut open after "quitAtFrame" to let the number in: a value of 2 gives
        // {"type": "RunnerProbe", "quitAtFrame": 2}.
        folder.Write("content/scenes/Tiny.json", R"({"objects": [{"name": "Probe", "components": [
            {"type": "RunnerProbe", "quitAtFrame": )" + std::to_string(quitAtFrame) + "}]}]}");
    }
    /// The probe's entry of the state dump.
    Json DumpedProbe() const {
        Json dump = Json::parse(folder.Read("out/state.json"));
        for (const Json& scene : dump["scenes"])
            for (const Json& object : scene["objects"])
                if (object["name"] == "Probe")
                    for (const Json& component : object["components"])
                        if (component["type"] == "RunnerProbe") return component;
        // ADD_FAILURE does not leave the function, so an empty object is returned and the caller's
        // own checks can still run.
        ADD_FAILURE() << "no probe in the dump";
        return Json::object();
    }
    bool QuitPrefStored() const {
        // Empty text is ruled out first because Json::parse throws on it, and a run without a quit
        // may have stored nothing.
        std::string prefs = folder.Read("data/prefs.json");
        return !prefs.empty() && Json::parse(prefs).contains("probe_quit");
    }

    TempFolder folder;
    RunOptions options;
    FakePlatform platform;
};

TEST_F(RunnerTest, StartUpRunsTheBeforePhaseThenLoadsSceneZeroThenTheAfterPhaseBeforeAnyStart) {
    ASSERT_EQ(engine::Run(options, platform), 0);
    // AfterLoad comes last although it registered first. It finds a probe that is created but not
    // started, so the after phase lies between OnCreate and Start.
    EXPECT_EQ(g_seen.startup, (std::vector<std::string>{"before load 1: no probe", "before load 2",
                                                        "after load: awake, not started"}));
    EXPECT_TRUE(platform.shownErrors.empty());
}

TEST_F(RunnerTest, TheApplicationStateComesFromTheOptionsAndTheBackend) {
    // Three levels that do not exist yet, so the run has to create the parents as well as the
    // folder itself.
    options.dataDir = folder.Path("not/yet/there");
    ASSERT_EQ(engine::Run(options, platform), 0);
    EXPECT_EQ(g_seen.app.dataFolder, options.dataDir);
    EXPECT_TRUE(folder.Exists("not/yet/there"));
    EXPECT_EQ(g_seen.app.contentPath, options.contentDir);
    EXPECT_EQ(g_seen.app.version, "1.2.3");
    EXPECT_EQ(g_seen.app.platform, "fake");
    EXPECT_EQ(g_seen.app.screenWidth, 720);
    EXPECT_EQ(g_seen.app.screenHeight, 1280);
    EXPECT_EQ(g_seen.app.safeArea, (Rect{0, 40, 720, 1200}));
    EXPECT_TRUE(g_seen.touchSupported);
}

struct UnwritableDataFolder {
    const char* name;
    // The marker is needed because the path of the test folder is known only once a test runs,
    // while this table is filled with constants.
    const char* dataDir;  // "@" + a path inside the test folder, or an absolute path
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the bytes
// of the struct.
void PrintTo(const UnwritableDataFolder& d, std::ostream* os) { *os << d.name; }

class RunWithUnwritableData : public RunnerTest, public ::testing::WithParamInterface<UnwritableDataFolder> {};

TEST_P(RunWithUnwritableData, SaysSoInOneWarningAtStartAndPlaysOnWithoutWritingThere) {
    // For "@blocker/data" this file stands where the parent folder would have to be. The
    // /proc/self case does not use it.
    folder.Write("blocker", "a file where a folder should be");
    std::string dir = GetParam().dataDir;
    // Drops the marker, so "@blocker/data" becomes the path of blocker/data in the test folder,
    // while "/proc/self" is taken as it is.
    options.dataDir = dir[0] == '@' ? folder.Path(dir.substr(1)) : dir;
    WriteContent(2);  // the probe quits in frame 2 and stores a preference as it does
    LogCapture log;
    ASSERT_EQ(engine::Run(options, platform), 0);
    std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    // The probe also stores a preference when it quits, and that must not bring a second warning
    // on top of the one at the start.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Data folder " + options.dataDir + " is not writable (")) << warnings[0];
    EXPECT_TRUE(warnings[0].ends_with("): progress will not be saved")) << warnings[0];
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    EXPECT_FALSE(g_seen.app.dataFolderWritable);
    EXPECT_EQ(g_seen.app.dataFolder, options.dataDir);
    EXPECT_EQ(DumpedProbe()["lateFrames"], 3) << "the run went on to its quit";
}

// A folder under a file cannot be made; /proc/self exists and takes no new files, even from root.
INSTANTIATE_TEST_SUITE_P(Folders, RunWithUnwritableData,
                         ::testing::Values(UnwritableDataFolder{"CannotBeCreated", "@blocker/data"},
                                           UnwritableDataFolder{"TakesNoFiles", "/proc/self"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Ending {
    const char* name;
    // With nullopt there is no frame limit, so the run ends only if the quit or close request
    // under test works.
    std::optional<int> frames;
    int scriptedQuitAt;  // a Quit event from the backend in this frame (0: none)
    int closeAt;         // the backend asks to close from this frame on (0: never)
    int gameQuitAt;      // the game calls Application::Quit() in this frame (0: never)
    int lastFrame;
    // False only for the plain frame limit: running out of frames is not a quit, so
    // OnApplicationQuit is not called.
    bool quitNotified;
};
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class RunEnding : public RunnerTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(RunEnding, EndsAfterTheRightFrameWithOrWithoutTheQuitNotification) {
    const Ending& e = GetParam();
    WriteContent(e.gameQuitAt);
    options.frames = e.frames;
    if (e.scriptedQuitAt) platform.events[e.scriptedQuitAt].push_back(InputEvent{InputEvent::Type::Quit});
    platform.closeAtFrame = e.closeAt;

    ASSERT_EQ(engine::Run(options, platform), 0);
    Json probe = DumpedProbe();
    // The dump is written at the end of the run, so its frame number is that of the last frame
    // played.
    EXPECT_EQ(Json::parse(folder.Read("out/state.json"))["frame"], e.lastFrame);
    EXPECT_EQ(probe["lateFrames"], e.lastFrame) << "the last frame runs to its end";
    EXPECT_EQ(QuitPrefStored(), e.quitNotified);
}

// A Quit event or a close request ends the run in its own frame, but Application::Quit() in frame
// 2 ends it after frame 3. In the last case the quit and the limit fall on the same frame, and the
// quit still gets its notification.
INSTANTIATE_TEST_SUITE_P(Endings, RunEnding,
                         ::testing::Values(Ending{"FrameLimit", 5, 0, 0, 0, 5, false},
                                           Ending{"ScriptedQuit", 10, 3, 0, 0, 3, true},
                                           Ending{"CloseRequest", std::nullopt, 0, 4, 0, 4, true},
                                           Ending{"ApplicationQuitAtTheNextFrame", std::nullopt, 0, 0, 2, 3, true},
                                           Ending{"QuitOnTheLastAllowedFrame", 3, 3, 0, 0, 3, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerTest, TheSameSeedGivesTheSameDumpByteForByteAsPrettyJson) {
    ASSERT_EQ(engine::Run(options, platform), 0);
    std::string first = folder.Read("out/state.json");
    // The used platform has already counted its frames, so the second run gets a new one that
    // starts again at frame 1.
    FakePlatform again;
    ASSERT_EQ(engine::Run(options, again), 0);
    EXPECT_EQ(folder.Read("out/state.json"), first);
    // Parsing the dump and writing it with an indent of 2 must give back the same text, which
    // fixes the layout and the single newline at the end.
    EXPECT_EQ(first, Json::parse(first).dump(2) + "\n");
    // The dump's number is read back as a float to be compared exactly with the float that the
    // source draws.
    EXPECT_EQ(DumpedProbe()["firstDraw"].get<float>(), RandomSource(7).Value()) << "seeded with exactly the given seed";
}

/// Writes down the frame, the delta and the kinds of events it sees, and adds its own events at
/// the frames given.
class ProbeHook : public InputHook {
public:
    struct Frame {
        int frame;
        double delta;
        std::vector<InputEvent::Type> events;
        bool operator==(const Frame&) const = default;
    };
    std::map<int, std::vector<InputEvent>> adds;
    std::vector<Frame> seen;

    void BeforeFrame(World& world, double delta, std::vector<InputEvent>& events) override {
        // The hook runs before the world steps, so frameCount still holds the number of the
        // finished frame: 0 + 1 gives 1 on the first call.
        const int frame = world.time().frameCount + 1;
        Frame f{frame, delta, {}};
        // The kinds are noted before this hook adds its own events, so its additions show up only
        // in what later hooks see.
        for (const InputEvent& e : events) f.events.push_back(e.type);
        seen.push_back(f);
        // Indexing the map creates an empty list for a frame without additions, so the reference
        // is valid and the insert does nothing.
        const std::vector<InputEvent>& mine = adds[frame];
        events.insert(events.end(), mine.begin(), mine.end());
    }
};

TEST_F(RunnerTest, InputHooksSeeEachFramesEventsInOrderWithACloseRequestAsAQuit) {
    using T = InputEvent::Type;
    // Only an upper bound, since the close request ends the run at frame 3.
    options.frames = 10;
    platform.events[1] = {InputEvent{T::PointerDown, Vec2(5, 5)}};
    platform.closeAtFrame = 3;
    ProbeHook first, second;
    first.adds[2] = {InputEvent{T::KeyDown, Vec2(0), 0, KeyCode::A}};

    ASSERT_EQ(engine::Run(options, platform, {&first, &second}), 0);
    using F = ProbeHook::Frame;
    // The key that this hook adds in frame 2 is missing from its own record. The close request of
    // frame 3 arrives as an ordinary Quit event.
    EXPECT_EQ(first.seen, (std::vector<F>{{1, 0.02, {T::PointerDown}}, {2, 0.02, {}}, {3, 0.02, {T::Quit}}}));
    EXPECT_EQ(second.seen, (std::vector<F>{{1, 0.02, {T::PointerDown}}, {2, 0.02, {T::KeyDown}}, {3, 0.02, {T::Quit}}}))
        << "a later hook sees what an earlier one added";
    EXPECT_TRUE(QuitPrefStored());
}

TEST_F(RunnerTest, WhatAnInputHookAddsReachesTheWorld) {
    options.frames = 10;
    ProbeHook quitter;
    quitter.adds[2] = {InputEvent{InputEvent::Type::Quit}};
    ASSERT_EQ(engine::Run(options, platform, {&quitter}), 0);
    // An added Quit acts like one from the backend and ends the run in the frame it was added to.
    EXPECT_EQ(Json::parse(folder.Read("out/state.json"))["frame"], 2);
    EXPECT_TRUE(QuitPrefStored());
}

struct BadFile {
    const char* name;
    const char* file;  // relative to the test folder; empty: remove it
    const char* text;
    const char* named;  // what the error names
};
void PrintTo(const BadFile& bad, std::ostream* os) { *os << bad.name; }

class RunBadFile : public RunnerTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(RunBadFile, EndsTheRunWithOneErrorLineNamingTheFile) {
    const BadFile& bad = GetParam();
    // SetUp has already written good content, so a missing file has to be made by deleting one.
    if (std::string(bad.text).empty()) std::filesystem::remove(folder.Path(bad.file));
    else folder.Write(bad.file, bad.text);

    LogCapture log;
    EXPECT_NE(engine::Run(options, platform), 0);
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Exactly one error, so a failure must not be logged again on its way out of the run.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(bad.named), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
    // What is shown to the player must be the same text as the log line.
    EXPECT_EQ(platform.shownErrors, errors);
}

// The last case puts a file where the dump's folder belongs, so its content loads and it is
// writing the dump that fails. A run that cannot write its dump therefore counts as failed.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, RunBadFile,
    ::testing::Values(BadFile{"MissingBuildList", "content/build.json", "", "build.json"},
                      BadFile{"MalformedBuildList", "content/build.json", R"({"scenes": "scenes/Tiny"})", "build.json"},
                      BadFile{"EmptyBuildList", "content/build.json", R"({"scenes": []})", "build.json"},
                      BadFile{"BrokenScene", "content/scenes/Tiny.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                              "Tiny"},
                      BadFile{"DumpFolderIsAFile", "out", "not a folder", "out/state.json"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LateBadFile {
    const char* name;
    // Pasted into the component's JSON object as it stands, so it must be a complete "name": value
    // pair.
    const char* probe;  // the probe's fields
    const char* file;   // the bad file, in the content folder
    const char* text;   // what it holds
    const char* said;   // the error, after the file's path
    int lastFrame;
};
void PrintTo(const LateBadFile& bad, std::ostream* os) { *os << bad.name; }

class RunLateBadFile : public RunnerTest, public ::testing::WithParamInterface<LateBadFile> {};

TEST_P(RunLateBadFile, EndsTheRunInTheFrameItIsMetWithOneErrorLine) {
    const LateBadFile& bad = GetParam();
    // Puts scenes/Later at index 1, the one the probe asks for. In the template case it is listed
    // but neither written nor loaded.
    folder.Write("content/build.json", R"({"scenes": ["scenes/Tiny", "scenes/Later"]})");
    folder.Write("content/scenes/Tiny.json", std::string(R"({"objects": [{"name": "Probe", "components": [{"type": "RunnerProbe", )") +
                                                 bad.probe + "}]}]}");
    folder.Write(std::string("content/") + bad.file, bad.text);
    // Far above the expected last frames of 2 and 3, so stopping there can only come from the
    // error.
    options.frames = 100;

    LogCapture log;
    EXPECT_EQ(engine::Run(options, platform), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error), (std::vector<std::string>{folder.Path(std::string("content/") + bad.file) + ": " + bad.said}));
    EXPECT_EQ(platform.shownErrors, log.Texts(LogLevel::Error));
    // A failed run leaves no dump to read the frame from, so the number of polls tells where it
    // stopped.
    EXPECT_EQ(platform.frames(), bad.lastFrame);
    EXPECT_FALSE(folder.Exists("out/state.json"));
}

// A scene asked for in frame 2 fails to load in frame 3; the routine reads its template in frame 2.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, RunLateBadFile,
    ::testing::Values(LateBadFile{"SceneLoadedLater", R"("loadAtFrame": 2)", "scenes/Later.json",
                                  R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})",
                                  "objects[0](X).components[0]: unknown component type \"Nope\"", 3},
                      LateBadFile{"TemplateReadByARoutine", R"("templateInRoutine": "templates/Broken")", "templates/Broken.json",
                                  R"({"name": "X", "components": [{"type": "Nope"}]})",
                                  "root(X).components[0]: unknown component type \"Nope\"", 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace engine::testing
