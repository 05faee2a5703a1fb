#pragma once
// World: runs everything on the main thread. It owns the scenes and their objects, the clock, the
// random source, the input state, the application state, the routine scheduler, the scene manager,
// the resources and the preference store.
//
// One frame (Step), in this order:
//   1. Time: deltaTime = real delta (clamped) × time scale; unscaled delta; time; frame count.
//   2. Input: queued backend events become this frame's input state; focus, pause and quit
//      notifications reach components and the application-wide events.
//   3. Physics steps (zero or more, fixed step of game time): PhysicsUpdate, then the physics
//      simulation, then its trigger and collision callbacks.
//   4. Scene-load completions; then Start of every component that has not started yet.
//   5. Update of every enabled component of every active object.
//   6. Frame routines resume; then one-shot timers and next-frame callbacks fire.
//   7. PostUpdate, then tweens (and other late systems) advance.
//   8. Render (when a renderer is attached), then end-of-frame waits resume.
//   9. Deferred destruction, then the preference store flushes if it changed.
//
// Objects created during a step are not updated until the next frame. Destroy takes effect at
// step 9, but the object tests as missing from the moment Destroy is called.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/state/ApplicationState.h"
#include "engine/state/InputState.h"
#include "engine/state/RandomSource.h"
#include "engine/state/TimeState.h"

namespace engine {

class SceneManager;
class Resources;
class PrefStore;
class TweenManager;

/// A system the world steps at fixed points of the frame (physics, animation, tweens, rendering).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Step 3, after PhysicsUpdate: advance by one fixed step and deliver contact callbacks.
    virtual void FixedStep(float /*dt*/) {}
    /// Step 7, after PostUpdate.
    virtual void LateStep() {}
    /// Step 8: draw the frame.
    virtual void Render() {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world game code runs in (the most recently constructed one still alive).
    static World& Current();
    static World* CurrentOrNull();

    // ---- services ------------------------------------------------------------------------------
    TimeState& time() { return _time; }
    RandomSource& random() { return _random; }
    InputState& input() { return _input; }
    ApplicationState& app() { return _app; }
    Scheduler& scheduler() { return _scheduler; }
    SceneManager& sceneManager() { return *_sceneManager; }
    Resources& resources() { return *_resources; }
    PrefStore& prefs() { return *_prefs; }
    TweenManager& tweens() { return *_tweens; }

    /// Adds a system stepped by the world (in the order added); the world keeps it alive.
    void AddSystem(std::shared_ptr<WorldSystem> system) { _systems.push_back(std::move(system)); }

    // ---- the frame -----------------------------------------------------------------------------
    /// Queues a backend event for the input step of the next frame.
    void QueueInput(const InputEvent& event) { _queuedInput.push_back(event); }
    /// Runs one frame of realDelta seconds of real time.
    void Step(double realDelta);
    /// True once the quit notification has been delivered: the frame loop should end.
    bool QuitDelivered() const { return _app.isQuitting; }

    // ---- objects -------------------------------------------------------------------------------
    /// Creates a live, active object (at the root of the active scene, or under parent).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    /// Creates an object that is not part of the running world yet (templates, objects being
    /// loaded): no callbacks run until GoLive.
    GameObject* CreateDetached(std::string name);
    /// Puts a detached tree into the world at the root of scene (or under parent): the objects
    /// become live and OnCreate / OnEnable run for the active ones, in tree order.
    void GoLive(GameObject* root, Scene* scene, Transform* parent = nullptr);
    /// Puts several detached roots into a scene: all are linked in order first, then each wakes.
    void GoLive(const std::vector<GameObject*>& roots, Scene* scene);
    /// Destroys an object (with its subtree) or a single component at step 9; it tests as
    /// missing at once. Destroying a Transform destroys its object.
    void Destroy(Object* object);
    /// Frees a detached tree at once (templates being dropped, loads that failed).
    void FreeDetached(GameObject* root);
    /// Keeps a root object (and its subtree) alive across single scene loads.
    void MakePersistent(GameObject* object);
    /// Creates a deep copy of original (a template or a live object) under parent (or at the
    /// root of the active scene); references inside the copied tree point into the copy.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
    /// As Instantiate, placed at a world position and rotation.
    GameObject* Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent = nullptr);

    /// A detached deep copy of a tree (fields copied, references inside the tree re-pointed to the
    /// copy); nothing runs until GoLive. Loaders use it to build template instances.
    GameObject* CopyTree(const GameObject* original);

    /// The first active object with this name, or at this "/" path from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    /// The first live component of type T (in creation order) on an active object.
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (Component* c : _components)
            if (!c->IsDestroyed() && (includeInactive || c->gameObject()->activeInTree()))
                if (T* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : _components)
            if (!c->IsDestroyed() && (includeInactive || c->gameObject()->activeInTree()))
                if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// Every live object in creation order (including inactive and persistent ones).
    std::vector<GameObject*> LiveObjects() const;

    // ---- scenes --------------------------------------------------------------------------------
    /// Loaded scenes in load order (the persistent scene is not among them).
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return _scenes; }
    /// The scene holding objects marked to survive scene loads.
    Scene* persistentScene() { return _persistent.get(); }
    /// The scene new objects go to; created ("Untitled") when none is loaded.
    Scene* activeScene();
    void SetActiveScene(Scene* scene);
    Scene* AddScene(std::string name, int buildIndex, std::string path);
    /// Destroys every root object of the scene and removes it from the loaded scenes.
    void RemoveScene(Scene* scene);

    // ---- application notifications (also usable directly by tests) ---------------------------
    void DeliverFocus(bool hasFocus);
    void DeliverPause(bool paused);
    void DeliverQuit();

    // ---- internal: used by GameObject, Component, Transform ------------------------------------
    void RefreshActive(GameObject* object);
    void AttachComponent(GameObject* object, Component* component);
    void SetComponentEnabled(Component* component, bool enabled);
    void ReplaceLiveComponent(Component* old, Component* fresh);

private:
    void ApplyInput();
    void RunFixedSteps();
    void RunStarts();
    void DestroyPending();
    void Propagate(GameObject* object, bool parentActive);
    void Enable(Component* c);
    void Disable(Component* c);
    void MarkDestroyed(GameObject* object);
    void FinalizeDestroy(GameObject* object);
    void FinalizeDestroy(Component* component);
    void Unlink(GameObject* object);
    GameObject* Clone(const GameObject* original, std::vector<std::pair<Object*, Object*>>& map);
    void Link(GameObject* root, Scene* scene, Transform* parent);
    void Awaken(GameObject* root);
    template <class F>
    void ForEachComponent(F f);

    World* _previous;
    TimeState _time;
    RandomSource _random;
    InputState _input;
    ApplicationState _app;
    Scheduler _scheduler;
    std::unique_ptr<SceneManager> _sceneManager;
    std::unique_ptr<Resources> _resources;
    std::unique_ptr<PrefStore> _prefs;
    std::unique_ptr<TweenManager> _tweens;
    std::vector<std::shared_ptr<WorldSystem>> _systems;

    std::vector<InputEvent> _queuedInput;
    std::vector<InputEvent> _frameInput;
    std::vector<std::unique_ptr<GameObject>> _objects;  // every object of the world, live or detached
    std::vector<Component*> _components;                // live components in the order they went live
    std::vector<Ref<Component>> _pendingStart;
    std::vector<GameObject*> _pendingDestroyObjects;
    std::vector<Component*> _pendingDestroyComponents;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
    bool _destroyedSinceCompaction = false;
};

} // namespace engine
