#include "engine/app/Runner.h"

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "engine/app/GameEntry.h"
#include "engine/app/InputHook.h"
#include "engine/app/Platform.h"
#include "engine/app/World.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/data/StateDump.h"

namespace engine {

namespace {

void FillApplication(World& world, const RunOptions& options, const Platform& platform) {
    std::error_code error;
    std::filesystem::create_directories(options.dataDir, error);
    std::string reason = error.message();
    ApplicationState& app = world.app();
    app.dataFolder = options.dataDir;
    app.dataFolderWritable = !error && FolderWritable(options.dataDir, &reason);
    if (!app.dataFolderWritable)
        Log::Warning("Data folder {} is not writable ({}): progress will not be saved", options.dataDir, reason);
    else if (int stale = RemoveStaleTemporaries(options.dataDir))
        Log::Info("Removed {} temporary file(s) that interrupted saves left in {}", stale, options.dataDir);
    app.contentPath = options.contentDir;
    app.version = options.version;
    app.platform = platform.Name();
    ScreenInfo screen = platform.Screen();
    app.screenWidth = screen.width;
    app.screenHeight = screen.height;
    app.safeArea = screen.safeArea;
    world.input().touchSupported = platform.TouchSupported();
}

void Start(World& world, const RunOptions& options) {
    world.prefs().Open((std::filesystem::path(options.dataDir) / "prefs.json").string(), world.app().dataFolderWritable);
    world.random().Seed(options.seed ? *options.seed
                                     : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    SceneManager& scenes = world.sceneManager();
    scenes.LoadBuildList();
    if (scenes.BuildList().empty())
        throw DataError((std::filesystem::path(options.contentDir) / "build.json").string(), "scenes", "no scene 0 to start with");
    RunStartup(StartupPhase::BeforeFirstSceneLoad);
    if (!scenes.LoadScene(options.firstScene))
        throw DataError(scenes.BuildList()[static_cast<size_t>(options.firstScene)], "", "the first scene did not load");
    RunStartup(StartupPhase::AfterFirstSceneLoad);
}

/// Runs frames until the run ends; returns the error of a bad file that a scene load or a routine
/// met (the run ends with that frame), or empty.
std::string RunFrames(World& world, const RunOptions& options, Platform& platform, const std::vector<InputHook*>& hooks) {
    std::string failure;
    auto fail = [&failure](const std::string& error) {
        if (failure.empty()) failure = error;
    };
    Event<const std::string&>& loads = world.sceneManager().sceneLoadFailed;
    Event<const std::string&>& routines = world.scheduler().badFile;
    Subscription loadWatch = loads.Subscribe(fail);
    Subscription routineWatch = routines.Subscribe(fail);
    std::vector<InputEvent> events;
    bool closeQueued = false;
    while (failure.empty() && (!options.frames || world.time().frameCount < *options.frames)) {
        double delta = platform.NextFrameDelta();
        events.clear();
        platform.PollEvents(events);
        if (platform.CloseRequested() && !closeQueued) {
            events.push_back(InputEvent{InputEvent::Type::Quit});
            closeQueued = true;
        }
        for (InputHook* hook : hooks) hook->BeforeFrame(world, delta, events);
        for (const InputEvent& e : events) world.QueueInput(e);
        world.Step(delta);
        if (world.QuitDelivered()) break;
    }
    loads.Unsubscribe(loadWatch);
    routines.Unsubscribe(routineWatch);
    return failure;
}

void WriteDump(World& world, const std::string& path) {
    std::string error;
    if (!WriteTextFileAtomic(path, DumpState(world, world.resources()).dump(2) + "\n", &error)) throw std::runtime_error(error);
}

} // namespace

int Run(const RunOptions& options, Platform& platform, const std::vector<InputHook*>& hooks) {
    Log::SetLevel(options.logLevel);
    std::string failure;  // what ended the run, once logged
    try {
        World world;
        FillApplication(world, options, platform);
        platform.Install(world);
        Start(world, options);
        failure = RunFrames(world, options, platform, hooks);
        if (failure.empty() && !options.dumpStatePath.empty()) WriteDump(world, options.dumpStatePath);
    } catch (const std::exception& e) {
        failure = e.what();
        Log::Error("{}", failure);
    }
    if (failure.empty()) return 0;
    platform.ShowError(failure);
    return 1;
}

} // namespace engine
