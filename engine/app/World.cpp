/*
 * Builds a world's services and systems, makes it the current one and runs its frames. Step moves
 * the clock first, and the physics steps then catch up with the game time it reached. Components
 * run before the systems in both the physics steps and the late step. Worlds nest: each remembers
 * the one before it and gives the place back when destroyed.
 */
#include "engine/app/World.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/motion/Tween.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
World* g_current = nullptr;
} // namespace

// The order matters: the scene manager and audio take the resources, and the AddSystem calls fix
// the order in which systems step. Until the body runs, Current() still gives the previous world.
World::World()
    : _previous(g_current), _resources(std::make_unique<Resources>(*this)),
      _sceneManager(std::make_unique<SceneManager>(*this, *_resources)), _prefs(std::make_unique<PrefStore>()),
      _physics(AddSystem(std::make_shared<PhysicsWorld>())), _tweens(AddSystem(std::make_shared<TweenManager>(time()))),
      _ui(AddSystem(std::make_shared<UiSystem>(*this))), _audio(AddSystem(std::make_shared<AudioSystem>(*this, *_resources))) {
    g_current = this;
}

World::~World() {
    // Tear down without callbacks: the process (or test) is ending this world. The scene manager,
    // then the resources, go after the objects.
    TearDown();
    // Comes after TearDown, so this world stays current while its objects go.
    g_current = _previous;
}

World& World::Current() {
    if (!g_current) throw InvalidOperationError("no world is running");
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

std::unique_ptr<Component> World::MakeComponentLike(const Component& original) const {
    // typeid on the reference gives the object's actual class; an unregistered class yields null.
    const ComponentType* type = ComponentRegistry::Instance().Find(typeid(original));
    return type ? type->Create() : nullptr;
}

void World::CopyComponentFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap) const {
    if (const ComponentType* type = ComponentRegistry::Instance().Find(typeid(from))) type->CopyFields(from, to, remap);
}

// ---- the frame ------------------------------------------------------------------------------------

void World::Step(double realDelta) {
    // 1. Time.
    TimeState& clock = time();
    // Negative deltas become 0 and long ones are cut, for unscaled time too: with a maximum of
    // 0.1, a delta of 0.5 counts as 0.1.
    double real = std::clamp(realDelta, 0.0, static_cast<double>(clock.maximumDeltaTime));
    clock.frameCount += 1;
    clock.unscaledDeltaTime = static_cast<float>(real);
    clock.deltaTime = static_cast<float>(real * clock.timeScale);
    clock.unscaledTime += real;
    clock.time += real * clock.timeScale;

    // 2. Input and application notifications, then pointer routing.
    ApplyInput();
    _ui->ProcessInput();

    // 3. Physics steps.
    RunFixedSteps();

    // 4. Scene-load completions, then Start.
    _sceneManager->CompletePending();
    RunStarts();

    // 5. Update.
    RunStep(Component::UpdateStep);

    // 6. Routines, then timers.
    scheduler().ResumeFrame();
    scheduler().FireTimers();

    // 7. PostUpdate, then the systems' late step.
    RunStep(Component::PostUpdateStep);
    // By index, reading the size each time, so a system added during the pass does not break the
    // loop.
    for (size_t i = 0; i < systems().size(); ++i) systems()[i]->LateStep();

    // 8. Render, then end-of-frame waits.
    for (size_t i = 0; i < systems().size(); ++i) systems()[i]->Render();
    scheduler().ResumeEndOfFrame();

    // 9. Deferred destruction, then the preference store.
    DestroyPending();
    _prefs->FlushIfChanged();
}

void World::ApplyInput() {
    // Events queued by the handlers below land in the other buffer and wait for the next frame, so
    // the loop's vector never grows under it.
    _frameInput.swap(_queuedInput);
    _queuedInput.clear();
    input().BeginFrame(_frameInput);
    for (const InputEvent& e : _frameInput) {
        switch (e.type) {
        case InputEvent::Type::Focus: DeliverFocus(e.flag); break;
        case InputEvent::Type::Pause: DeliverPause(e.flag); break;
        case InputEvent::Type::Quit: DeliverQuit(); break;
        default: break;
        }
    }
    // Checked after the events, so a quit requested by a focus or pause handler is delivered in
    // this same frame.
    if (app().quitRequested && !app().isQuitting) DeliverQuit();
    _frameInput.clear();
}

void World::RunFixedSteps() {
    TimeState& clock = time();
    int steps = 0;
    // The 1e-9 keeps rounding from delaying a step that is just due. With a step of 0.02,
    // fixedTime 0 and time 0.05, two steps run and 0.01 is left for later frames.
    while (clock.fixedTime + clock.fixedDeltaTime <= clock.time + 1e-9 && steps < clock.maxFixedStepsPerFrame) {
        // Makes Time::deltaTime() and Time::time() answer with the fixed clock during the step.
        clock.inFixedStep = true;
        RunStep(Component::PhysicsUpdateStep);
        for (size_t i = 0; i < systems().size(); ++i) systems()[i]->FixedStep(clock.fixedDeltaTime);
        clock.inFixedStep = false;
        clock.fixedTime += clock.fixedDeltaTime;
        ++steps;
    }
    // A long stall drops the steps beyond the cap instead of spiralling.
    if (steps == clock.maxFixedStepsPerFrame && clock.fixedTime + clock.fixedDeltaTime <= clock.time)
        clock.fixedTime = clock.time;
}

// ---- application notifications ----------------------------------------------------------------

void World::DeliverFocus(bool hasFocus) {
    ApplicationState& state = app();
    // Set before the callbacks, so handlers that read the state see the new value.
    state.hasFocus = hasFocus;
    ForEachActive([&](Component* c) { c->OnApplicationFocus(hasFocus); });
    state.focusChanged.Raise(hasFocus);
}

void World::DeliverPause(bool paused) {
    ApplicationState& state = app();
    state.isPaused = paused;
    ForEachActive([&](Component* c) { c->OnApplicationPause(paused); });
    state.pauseChanged.Raise(paused);
}

void World::DeliverQuit() {
    ApplicationState& state = app();
    if (state.isQuitting) return;
    // Set first, so a handler that causes another delivery returns at the check above.
    state.isQuitting = true;
    ForEachActive([&](Component* c) { c->OnApplicationQuit(); });
    state.quitting.Raise();
    // Last, so preferences stored by the quit handlers are included.
    _prefs->Flush();
}

} // namespace engine
