/*
 * Takes one run from an empty runner to an exit code. The first Step builds the world and loads
 * the first scene, later ones run a frame each, and Finish tears the world down. Errors travel as
 * exceptions or through two world notifications and end up in _failure, whose being non-empty
 * stops the frames, skips the state dump and makes the exit code 1.
 */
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
    // When the folder could not be created the write test is skipped, so reason keeps the creation
    // error; otherwise the test can fill it in.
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
    // Tests whether a seed was given, not its value: a given seed of 0 is used as it is.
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

void WriteDump(World& world, const std::string& path) {
    std::string error;
    // The write reports failure by its return value; throwing hands it to the catch in Finish,
    // which turns it into a failed run.
    if (!WriteTextFileAtomic(path, DumpState(world, world.resources()).dump(2) + "\n", &error)) throw std::runtime_error(error);
}

} // namespace

int Run(const RunOptions& options, Platform& platform, const std::vector<InputHook*>& hooks) {
    Runner runner(options, platform, hooks);
    while (runner.Step()) {
    }
    return runner.Finish();
}

Runner::Runner(const RunOptions& options, Platform& platform, std::vector<InputHook*> hooks)
    : _options(options), _platform(platform), _hooks(std::move(hooks)) {}

Runner::~Runner() = default;

bool Runner::Step() {
    try {
        // The world's existence tells the first call from later ones. If Begin throws after
        // creating it, a further Step reaches Frame, which returns false because _failure is set.
        return _world ? Frame() : Begin();
    } catch (const std::exception& e) {
        _failure = e.what();
        Log::Error("{}", _failure);
        return false;
    }
}

bool Runner::Begin() {
    Log::SetLevel(_options.logLevel);
    _world = std::make_unique<World>();
    FillApplication(*_world, _options, _platform);
    _platform.Install(*_world);
    Start(*_world, _options);
    // From here on, a scene that was asked for and fails to load, or a routine that meets a bad
    // file, ends the run with that frame.
    auto fail = [this](const std::string& error) {
        // Keeps the first error when several arrive in one frame, as later ones may only follow
        // from it.
        if (_failure.empty()) _failure = error;
    };
    _loadWatch = _world->sceneManager().sceneLoadFailed.Subscribe(fail);
    _routineWatch = _world->scheduler().badFile.Subscribe(fail);
    return true;
}

bool Runner::Frame() {
    // Checked before the platform is asked for a delta, so no time is waited for a frame that will
    // not run. With frames = 2, Step returns true for the start and both frames, then false on the
    // fourth call.
    if (!_failure.empty() || (_options.frames && _world->time().frameCount >= *_options.frames)) return false;
    double delta = _platform.NextFrameDelta();
    _events.clear();
    _platform.PollEvents(_events);
    // CloseRequested stays true once set; the flag keeps the quit event to one per run. It is
    // added before the hooks run, so they see it.
    if (_platform.CloseRequested() && !_closeQueued) {
        _events.push_back(InputEvent{InputEvent::Type::Quit});
        _closeQueued = true;
    }
    for (InputHook* hook : _hooks) hook->BeforeFrame(*_world, delta, _events);
    for (const InputEvent& e : _events) _world->QueueInput(e);
    _world->Step(delta);
    return _failure.empty() && !_world->QuitDelivered();
}

int Runner::Finish() {
    if (_world) {
        // The handlers capture this runner and the events belong to the world, so they are
        // detached before the world is destroyed. After a failed start the subscriptions may be
        // unset, hence the tests.
        if (_loadWatch) _world->sceneManager().sceneLoadFailed.Unsubscribe(_loadWatch);
        if (_routineWatch) _world->scheduler().badFile.Unsubscribe(_routineWatch);
        try {
            if (_failure.empty() && !_options.dumpStatePath.empty()) WriteDump(*_world, _options.dumpStatePath);
        } catch (const std::exception& e) {
            // A failed dump turns an otherwise good run into exit code 1.
            _failure = e.what();
            Log::Error("{}", _failure);
        }
        _world.reset();
    }
    if (_failure.empty()) return 0;
    _platform.ShowError(_failure);
    return 1;
}

} // namespace engine
