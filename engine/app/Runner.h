#pragma once
// Runner: one run of the game on a platform backend, from start-up to exit.
//
// Start-up: the world is created; its application state is filled (data folder, created when
// missing; a data folder that cannot be created or written to is said once, as a warning, and the
// run goes on without writing there; content folder; version; the backend's platform name, screen
// and safe area); the
// backend installs its world systems (Platform::Install); the preference store opens
// <data>/prefs.json; the shared random source is seeded (from the given seed, else from the
// clock); the build list is read; the BeforeFirstSceneLoad functions run; scene 0
// loads at once; the AfterFirstSceneLoad functions run (engine/app/GameEntry.h).
//
// Each frame: the backend gives the frame's real time delta and its events; a close request of the
// backend becomes a quit event; the input hooks see them and may add to them (InputHook); the
// events are queued into the world; the world steps.
//
// Ending: after the frame limit, without a quit notification (as if the process were killed); or
// when the application quits (scripted quit, close request, Application::Quit()): the world delivers
// the quit notification at that frame's input step and the frame finishes. Either way the state dump
// is written if asked for. Bad files end the run with one line on the error log naming the file: at
// start-up, or in the frame where a scene that was asked for fails to load or a routine meets one.
// The backend then shows that line (Platform::ShowError).
//
// Run() drives the frames itself; a host that calls the program back once per frame instead (a
// browser) steps a Runner.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Log.h"
#include "engine/state/InputState.h"

namespace engine {

class InputHook;
class Platform;
class World;

/// The settings of one run, as the command line gives them.
struct RunOptions {
    std::string contentDir;                 // the content folder (build.json, scenes, templates)
    std::string dataDir;                    // the data folder (prefs.json, session, cache)
    std::optional<int> frames;              // stop after this many frames; none: until quit
    int firstScene = 0;                     // the scene of the build list the run starts with
    double dt = 1.0 / 60.0;                 // headless frame delta, seconds of real time
    std::optional<uint64_t> seed;           // seed of the shared random source; none: the clock
    std::string inputFile;                  // headless scripted input; empty: none
    std::string dumpStatePath;              // where to write the state dump at exit; empty: none
    LogLevel logLevel = LogLevel::Info;
    bool headless = false;                  // without window or sound
    std::string version = "0.0.0";          // the build's version, as Application::version() reports
};

/// Runs the game on a backend until the frame limit or the application quits, with input hooks
/// called in order before every frame. Returns the process exit code: 0 for a run that ended either
/// way, 1 when a file was bad or the run failed.
int Run(const RunOptions& options, Platform& platform, const std::vector<InputHook*>& hooks = {});

/// One run, a frame per call: what Run() does, for hosts that own the loop.
class Runner {
public:
    /// Nothing starts before the first Step.
    Runner(const RunOptions& options, Platform& platform, std::vector<InputHook*> hooks = {});
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    /// The first call starts the run; each call runs one frame. False once the run has ended (the
    /// frame limit, the application quit, a bad file or a failure); call Finish then.
    bool Step();
    /// Writes the state dump if asked for, ends the world and, after an error, lets the backend show
    /// it. Returns the exit code, as Run() does.
    int Finish();

private:
    bool Begin();
    bool Frame();

    RunOptions _options;
    Platform& _platform;
    std::vector<InputHook*> _hooks;
    std::unique_ptr<World> _world;
    std::string _failure;  // what ended the run, once logged
    Subscription _loadWatch, _routineWatch;
    std::vector<InputEvent> _events;
    bool _closeQueued = false;
};

} // namespace engine
