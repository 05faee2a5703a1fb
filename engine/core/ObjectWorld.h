#pragma once
// ObjectWorld: the world as its objects see it. It owns the scenes and their objects and runs their
// lifecycle (creation, activation, deferred destruction, copies); it holds the routine scheduler,
// the world's plain state (clock, random source, input, application) and the systems the world
// made. Every GameObject knows its ObjectWorld, and engine code reaches its world through it.
// World (engine/app/World.h) builds on it: the frame order, the systems, scenes and files.
//
// Objects created during a step are not updated until the next frame. Destroy takes effect at
// step 9 of the frame, but the object tests as missing from the moment Destroy is called.
// When a tree wakes or goes to sleep (going live, SetActive, a new parent), all of it is marked
// active or inactive in the tree first; then its components get OnCreate and OnEnable (or
// OnDisable) in tree order, parents before children, so a waking parent finds its active children.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/OrderedList.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/WorldSystem.h"
#include "engine/state/ApplicationState.h"
#include "engine/state/InputState.h"
#include "engine/state/RandomSource.h"
#include "engine/state/TimeState.h"

namespace engine {

class ObjectWorld {
public:
    virtual ~ObjectWorld() = default;

    // ---- state ---------------------------------------------------------------------------------
    TimeState& time() { return _time; }
    RandomSource& random() { return _random; }
    InputState& input() { return _input; }
    ApplicationState& app() { return _app; }
    const ApplicationState& app() const { return _app; }
    Scheduler& scheduler() { return _scheduler; }

    // ---- systems -------------------------------------------------------------------------------
    /// The world's system of type S (World.h lists them). Throws InvalidOperationError when it has none.
    template <class S>
    S& system() const {
        for (const auto& s : _systems)
            if (auto* found = dynamic_cast<S*>(s.get())) return *found;
        throw InvalidOperationError(std::string("the world has no ") + typeid(S).name());
    }
    /// Adds a system stepped after those before it (backends add their renderers); the world keeps it.
    template <class S>
    S* AddSystem(std::shared_ptr<S> system) {
        _systems.push_back(system);
        return system.get();
    }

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
        const OrderedList<TypedComponent>& index = Index<T>();
        for (size_t i = 0; i < index.size(); ++i)
            if (index[i].Finds(includeInactive)) return static_cast<T*>(index[i].asType);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        const OrderedList<TypedComponent>& index = Index<T>();
        for (size_t i = 0; i < index.size(); ++i)
            if (index[i].Finds(includeInactive)) out.push_back(static_cast<T*>(index[i].asType));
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

    /// Changes whenever an object joins or leaves a parent or a component is added or destroyed, so
    /// that what is found by walking the hierarchy (a collider's rigid body) can be kept until then.
    uint64_t hierarchyVersion() const { return _hierarchyVersion; }

    // ---- internal: used by GameObject, Component, Transform ------------------------------------
    void TouchHierarchy() { ++_hierarchyVersion; }
    void RefreshActive(GameObject* object);
    void AttachComponent(GameObject* object, Component* component);
    void SetComponentEnabled(Component* component, bool enabled);
    void ReplaceLiveComponent(Component* old, Component* fresh);
    /// Puts a component into the lists of its steps, or takes it out, as it is now active and
    /// enabled or not; called wherever that may change.
    void Relist(Component* component);

protected:
    ObjectWorld();

    /// A new component of the same kind as original, or nullptr when the world cannot make one.
    virtual std::unique_ptr<Component> MakeComponentLike(const Component& original) const = 0;
    /// Copies the designer fields of from into to, re-pointing references with remap.
    virtual void CopyComponentFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap) const = 0;

    // ---- the parts of a frame, for the world to run in its order ------------------------------
    const std::vector<std::shared_ptr<WorldSystem>>& systems() const { return _systems; }
    /// Calls the hook of one step (Update, PostUpdate or PhysicsUpdate) on every started, enabled
    /// component of an active object whose type has that hook; components that go live meanwhile
    /// wait for the next frame.
    void RunStep(Component::Steps step);
    /// Calls f on every enabled component of an active object.
    void ForEachActive(const std::function<void(Component*)>& f);
    /// Start of every component that has not started and is enabled on an active object.
    void RunStarts();
    /// Deferred destruction: OnDisable and OnDestroy, then the objects are gone.
    void DestroyPending();
    /// Ends the world without callbacks: systems first, then every routine, component and object.
    void TearDown();

private:
    /// A live component that is a T, with its address as a T.
    struct TypedComponent {
        Component* component = nullptr;
        void* asType = nullptr;
        explicit operator bool() const { return component != nullptr; }
        /// Not destroyed, and on an active object unless inactive ones count.
        bool Finds(bool includeInactive) const {
            return component && !component->IsDestroyed() && (includeInactive || component->gameObject()->activeInTree());
        }
    };
    /// The live components of one type asked for by FindFirst or FindAll, kept up to date from the
    /// first ask on, so that finding them walks only them.
    struct TypeIndex {
        void* (*cast)(Component*);            // the component as a T, or nullptr
        OrderedList<TypedComponent> members;  // in the order they went live
    };
    template <class T>
    struct TypeKey {
        static constexpr char key = 0;
    };
    template <class T>
    const OrderedList<TypedComponent>& Index() const {
        return IndexOf(&TypeKey<T>::key, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
    }
    const OrderedList<TypedComponent>& IndexOf(const void* key, void* (*cast)(Component*)) const;

    /// Sets the active-in-tree mark of object and its subtree; notes each object whose mark changed.
    void MarkActive(GameObject* object, bool parentActive, std::vector<std::pair<Ref<GameObject>, bool>>& changed);
    /// OnCreate / OnEnable (active) or OnDisable (not) for the components of an object whose mark changed.
    void DeliverActive(GameObject* object, bool active);
    void Enable(Component* c);
    void Disable(Component* c);
    void MarkDestroyed(GameObject* object);
    /// OnDisable and OnDestroy for the components of object and its subtree, each object of which
    /// is added to finished.
    void FinalizeDestroy(GameObject* object, std::vector<GameObject*>& finished);
    void FinalizeDestroy(Component* component);
    /// Takes a component that is about to be freed out of every list of the world.
    void Unregister(Component* c);
    void Unlink(GameObject* object);
    GameObject* Clone(const GameObject* original, std::vector<std::pair<Object*, Object*>>& map);
    void Link(GameObject* root, Scene* scene, Transform* parent);
    void Awaken(GameObject* root);
    /// Enters a component in the live list and in the lists of the steps it has hooks for.
    void Register(Component* c);
    OrderedList<Component*>& StepList(Component::Steps step);

    TimeState _time;
    RandomSource _random;
    InputState _input;
    ApplicationState _app;
    Scheduler _scheduler;
    std::vector<std::shared_ptr<WorldSystem>> _systems;

    OrderedList<std::unique_ptr<GameObject>> _objects;  // every object of the world, live or detached, as made
    uint64_t _madeCount = 0;                            // objects made so far
    OrderedList<Component*> _components;                // live components in the order they went live
    // The active and enabled ones of them with an Update, a PostUpdate, a PhysicsUpdate, in that order.
    OrderedList<Component*> _updaters;
    OrderedList<Component*> _postUpdaters;
    OrderedList<Component*> _physicsUpdaters;
    uint64_t _liveCount = 0;                            // components that went live so far
    uint64_t _hierarchyVersion = 1;
    mutable std::unordered_map<const void*, TypeIndex> _typeIndices;  // by type asked for
    std::vector<Ref<Component>> _pendingStart;
    std::vector<GameObject*> _pendingDestroyObjects;
    std::vector<Component*> _pendingDestroyComponents;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::unique_ptr<Scene> _persistent;
    Scene* _activeScene = nullptr;
};

} // namespace engine
