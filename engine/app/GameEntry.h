#pragma once
// GameEntry: where the engine and the game meet. This header is the whole boundary: what each
// side gives the other, and which engine headers game code includes.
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
//     templates and resources as JSON;
//   - input hooks (engine/app/InputHook.h) that the executable gives the runner: a player that is
//     a program, adding input before each frame from what the world shows.
//
// Start-up order of a run: the world is created and its application state filled; the
// BeforeFirstSceneLoad functions run; scene 0 loads (its objects' OnCreate / OnEnable run); the
// AfterFirstSceneLoad functions run; then the first frame (where Start runs). Within a phase,
// functions run in registration order. Registrations in any .cpp of the game are kept because the
// libraries are linked as whole archives.
//
//   void InstallServices() { ... }
//   ENGINE_STARTUP(engine::StartupPhase::BeforeFirstSceneLoad, &InstallServices)
//
// What game code includes from the engine (game/, and the demo scene's demo/): the headers listed
// below and nothing else. A folder alone stands for every header in it; "folder: names" for the
// headers named. The rest is the engine's own: the loaders and the state dump, the systems behind
// the components and their records, the plain state behind the facades, the runner and its
// platforms, the renderer. tests/game/EngineBoundaryTest.cpp fails on any other engine include.
//
// game-includes
//   engine/base/  engine/math/  engine/motion/  engine/anim/  engine/graphics/
//   engine/app/: GameEntry.h Application.h Input.h InputHook.h Prefs.h Random.h Time.h Tweens.h World.h
//   engine/core/: AsyncOperation.h Component.h GameObject.h Object.h ObjectWorld.h Ref.h Routine.h Scene.h Transform.h
//   engine/data/: AtomicFile.h ComponentRegistry.h JsonFile.h JsonRecord.h MethodCall.h MethodCallCodec.h Reflection.h
//                 ReflectionFwd.h Resources.h SceneManager.h
//   engine/physics/: BoxCollider.h CapsuleCollider.h Collider.h Collision.h RaycastHit.h Rigidbody.h SphereCollider.h
//   engine/audio/: AudioClip.h AudioCodecs.h AudioMixer.h AudioMixerGroup.h AudioSource.h
//   engine/ui/: Button.h Canvas.h CanvasGroup.h DynamicJoystick.h Graphic.h Image.h PointerEvents.h RectTransform.h
//               Selectable.h Slider.h Text.h Toggle.h
// end of game-includes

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
