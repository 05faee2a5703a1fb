#pragma once
// World: runs everything on the main thread. On its objects (ObjectWorld) it builds the frame, the
// systems, the scene manager, the resources and the preference store.
//
// One frame (Step), in this order:
//   1. Time: deltaTime = real delta (clamped) × time scale; unscaled delta; time; frame count.
//   2. Input: queued backend events become this frame's input state; focus, pause and quit
//      notifications reach components and the application-wide events; then the UI routes the
//      pointer (the only time in the frame it does).
//   3. Physics steps (zero or more, fixed step of game time): PhysicsUpdate, then the systems'
//      fixed step (the physics simulation, then its trigger and collision callbacks).
//   4. Scene-load completions; then Start of every component that has not started yet.
//   5. Update of every enabled component of every active object.
//   6. Frame routines resume; then one-shot timers and next-frame callbacks fire.
//   7. PostUpdate, then the systems' late step (tweens advance, the UI lays out, audio follows).
//   8. The systems render (when a backend added a renderer), then end-of-frame waits resume.
//   9. Deferred destruction, then the preference store flushes if it changed.
//
// The world's systems are made with it, in this order, and step in this order at each of their
// points of the frame: physics, tweens, UI, audio. Systems a backend adds step after them.
#include <memory>
#include <vector>

#include "engine/core/ObjectWorld.h"

namespace engine {

class AudioSystem;
class PhysicsWorld;
class PrefStore;
class Resources;
class SceneManager;
class TweenManager;
class UiSystem;

class World : public ObjectWorld {
public:
    World();
    ~World() override;

    /// The world game code runs in (the most recently constructed one still alive).
    static World& Current();
    static World* CurrentOrNull();

    // ---- services ------------------------------------------------------------------------------
    SceneManager& sceneManager() { return *_sceneManager; }
    Resources& resources() { return *_resources; }
    PrefStore& prefs() { return *_prefs; }

    // ---- systems, in their order ---------------------------------------------------------------
    PhysicsWorld& physics() { return *_physics; }
    TweenManager& tweens() { return *_tweens; }
    UiSystem& ui() { return *_ui; }
    AudioSystem& audio() { return *_audio; }

    // ---- the frame -----------------------------------------------------------------------------
    /// Queues a backend event for the input step of the next frame.
    void QueueInput(const InputEvent& event) { _queuedInput.push_back(event); }
    /// Runs one frame of realDelta seconds of real time.
    void Step(double realDelta);
    /// True once the quit notification has been delivered: the frame loop should end.
    bool QuitDelivered() const { return app().isQuitting; }

    // ---- application notifications (also usable directly by tests) ---------------------------
    void DeliverFocus(bool hasFocus);
    void DeliverPause(bool paused);
    void DeliverQuit();

private:
    std::unique_ptr<Component> MakeComponentLike(const Component& original) const override;
    void CopyComponentFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap) const override;
    void ApplyInput();
    void RunFixedSteps();

    World* _previous;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<SceneManager> _sceneManager;
    std::unique_ptr<PrefStore> _prefs;
    PhysicsWorld* _physics;
    TweenManager* _tweens;
    UiSystem* _ui;
    AudioSystem* _audio;
    std::vector<InputEvent> _queuedInput;
    std::vector<InputEvent> _frameInput;
};

} // namespace engine
