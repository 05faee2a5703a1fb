#pragma once
// GameEntry: where the engine and the game meet. This header is the whole boundary.
//
// What the engine gives the game:
//   - one World (engine/app/World.h) per run, with its services: the clock (Time), the shared
//     random source (Random, seeded by the runner only), input (Input), the application state and
//     its focus / pause / quit notifications (Application, Screen), the routine scheduler, the scene
//     manager (scenes by build number), resources and templates (Resources), the preference store
//     (Prefs), tweens and the world systems;
//   - the frame loop (World::Step, in the order written down in World.h), driven by a platform
//     backend (engine/app/Platform.h) through the runner (engine/app/Runner.h).
//
// What the game gives the engine:
//   - its components, each registered by name from its own .cpp with ENGINE_COMPONENT
//     (engine/data/ComponentRegistry.h) and declaring its designer fields with Reflect;
//   - start-up functions, registered from its own .cpp files with ENGINE_STARTUP below;
//   - its content: <content>/build.json (the scene list; scene 0 starts the game), scenes,
//     templates and resources as JSON.
//
// Start-up order of a run: the world is created and its application state filled; the
// BeforeFirstSceneLoad functions run; scene 0 loads (its objects' OnCreate / OnEnable run); the
// AfterFirstSceneLoad functions run; then the first frame (where Start runs). Within a phase,
// functions run in registration order. Registrations in any .cpp of the game are kept because the
// libraries are linked as whole archives.
//
//   void InstallServices() { ... }
//   ENGINE_STARTUP(engine::StartupPhase::BeforeFirstSceneLoad, &InstallServices)

namespace engine {

enum class StartupPhase {
    BeforeFirstSceneLoad,  // the world exists; no scene is loaded yet
    AfterFirstSceneLoad,   // scene 0's objects are awake; none has run Start yet
};

/// A start-up function of the game; it reaches the world through World::Current() and the
/// static service classes.
using StartupFunction = void (*)();

/// Adds a function to a start-up phase (after those already registered). Returns true, so that
/// registrations can initialise a static.
bool RegisterStartup(StartupPhase phase, StartupFunction function);
/// Calls every function of the phase in registration order.
void RunStartup(StartupPhase phase);

} // namespace engine

#define ENGINE_STARTUP_CONCAT_INNER(a, b) a##b
#define ENGINE_STARTUP_CONCAT(a, b) ENGINE_STARTUP_CONCAT_INNER(a, b)
/// Registers a function of the game to run at a start-up phase of every run.
#define ENGINE_STARTUP(Phase, Function)                                                                 \
    namespace {                                                                                         \
    [[maybe_unused]] const bool ENGINE_STARTUP_CONCAT(g_startup_, __LINE__) =                           \
        ::engine::RegisterStartup(Phase, Function);                                                     \
    }
