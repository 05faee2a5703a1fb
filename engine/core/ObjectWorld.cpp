/*
 * Owns the game objects and scenes and drives component lifecycles. A tree is built detached,
 * linked under a parent or scene, then awakened: its components are registered, active flags are
 * computed for the whole tree, and only then do hooks run. Destroying works in two stages: Destroy
 * marks and queues at once, while DestroyPending delivers the last hooks and frees the memory. The
 * component lists share one key, _liveOrder, and Relist keeps the step lists in agreement with the
 * flags, so code that changes liveness, activity or enabling must call it.
 */
#include "engine/core/ObjectWorld.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Each value is one bit of a component's _steps: a mask of 5 puts it in the update and physics
// lists, but not in the post-update one.
constexpr Component::Steps kSteps[] = {Component::UpdateStep, Component::PostUpdateStep, Component::PhysicsUpdateStep};
} // namespace

ObjectWorld::ObjectWorld() : _scheduler(_time), _persistent(std::make_unique<Scene>("persistent", -1, "")) {}

// Ends the world without calling OnDisable or OnDestroy. Scheduled work is stopped while the
// components still exist, and the lists of raw pointers are emptied before the objects they point
// into are freed.
void ObjectWorld::TearDown() {
    _systems.clear();
    for (size_t i = 0; i < _objects.size(); ++i)
        if (const auto& object = _objects[i])
            for (auto& c : object->_components) _scheduler.StopAll(c->Id());
    _components.Clear();
    for (Component::Steps step : kSteps)
        StepList(step).Clear();
    _typeIndices.clear();
    _objects.Clear();
}

// ---- the parts of a frame -------------------------------------------------------------------------

void ObjectWorld::RunStep(Component::Steps step) {
    // The list holds exactly the active and enabled components; those that went live meanwhile
    // have not started.
    StepList(step).Walk([step](Component* c) {
        if (!c->_started) return;
        switch (step) {
        case Component::UpdateStep: c->Update(); break;
        case Component::PostUpdateStep: c->PostUpdate(); break;
        default: c->PhysicsUpdate(); break;
        }
    });
}

// Expects a single step, not a mask: whatever is not Update or PostUpdate lands in the physics
// list.
OrderedList<Component*>& ObjectWorld::StepList(Component::Steps step) {
    switch (step) {
    case Component::UpdateStep: return _updaters;
    case Component::PostUpdateStep: return _postUpdaters;
    default: return _physicsUpdaters;
    }
}

// The order number is given out first because it is the key in all the lists below. Type indices
// that exist already are extended here; others pick the component up when IndexOf first builds
// them.
void ObjectWorld::Register(Component* c) {
    TouchHierarchy();
    c->_live = true;
    c->_liveOrder = ++_liveCount;
    _components.Insert(c->_liveOrder, c);
    for (auto& [key, index] : _typeIndices)
        if (void* asType = index.cast(c)) index.members.Insert(c->_liveOrder, {c, asType});
    Relist(c);
}

void ObjectWorld::Unregister(Component* c) {
    // Cleared first, so that Relist finds the component unwanted and takes it out of its step
    // lists.
    c->_live = false;
    Relist(c);
    _components.Remove(c->_liveOrder);
    for (auto& [key, index] : _typeIndices) index.members.Remove(c->_liveOrder);
}

// Compares what the flags ask for with _listed and acts only on a difference, so repeated calls do
// no harm and a component is not inserted twice. Inserting by _liveOrder puts a re-enabled
// component back in its old place, not at the end.
void ObjectWorld::Relist(Component* c) {
    bool wanted = c->_live && c->IsActiveAndEnabled();
    if (wanted == c->_listed) return;
    c->_listed = wanted;
    for (Component::Steps step : kSteps) {
        if (!(c->_steps & step)) continue;
        if (wanted) StepList(step).Insert(c->_liveOrder, c);
        else StepList(step).Remove(c->_liveOrder);
    }
}

// Builds the index for a type on its first query by scanning the components, then reuses it;
// Register, Unregister and ReplaceLiveComponent keep it current. The cast pointer is stored beside
// the component because an interface's address can differ from the component's own.
const OrderedList<ObjectWorld::TypedComponent>& ObjectWorld::IndexOf(const void* key, void* (*cast)(Component*)) const {
    auto found = _typeIndices.find(key);
    if (found != _typeIndices.end()) return found->second.members;
    TypeIndex& index = _typeIndices[key];
    index.cast = cast;
    for (size_t i = 0; i < _components.size(); ++i)
        if (Component* c = _components[i])
            if (void* asType = cast(c)) index.members.Insert(c->_liveOrder, {c, asType});
    return index.members;
}

void ObjectWorld::ForEachActive(const std::function<void(Component*)>& f) {
    // Components that go live meanwhile are left for the next time.
    const uint64_t last = _liveCount;
    // With 7 components registered so far, one that goes live during the walk gets order 8 and is
    // passed over.
    _components.Walk([&](Component* c) {
        if (c->_liveOrder <= last && c->IsActiveAndEnabled()) f(c);
    });
}

void ObjectWorld::RunStarts() {
    std::vector<Ref<Component>> pending;
    // Swapping empties the queue first, so a component enabled from within a Start is queued for
    // the next call instead of changing the vector being walked.
    pending.swap(_pendingStart);
    for (Ref<Component>& ref : pending) {
        Component* c = ref.Get();
        // A component switched off and on again before its Start is queued twice; the second entry
        // is dropped here.
        if (!c || c->_started) continue;
        if (!c->IsActiveAndEnabled()) continue;  // starts when it is next enabled
        // Set before the call, so that a Start which disables and re-enables its own component
        // does not queue it again.
        c->_started = true;
        c->Start();
    }
}

// ---- objects --------------------------------------------------------------------------------------

GameObject* ObjectWorld::CreateDetached(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), Component::Make<Transform>()));
    GameObject* raw = object.get();
    // This number is the object's key in _objects; DestroyPending and FreeDetached remove it by
    // the same number.
    raw->_order = ++_madeCount;
    _objects.Insert(raw->_order, std::move(object));
    return raw;
}

GameObject* ObjectWorld::CreateObject(std::string name, Transform* parent) {
    GameObject* object = CreateDetached(std::move(name));
    GoLive(object, parent ? nullptr : activeScene(), parent);
    return object;
}

void ObjectWorld::GoLive(GameObject* root, Scene* scene, Transform* parent) {
    Link(root, scene, parent);
    Awaken(root);
}

void ObjectWorld::GoLive(const std::vector<GameObject*>& roots, Scene* scene) {
    // All roots are linked before one is awakened, so a hook in the first tree already finds the
    // others among the scene's roots. They still count as inactive until their own turn.
    for (GameObject* root : roots) Link(root, scene, nullptr);
    for (GameObject* root : roots) Awaken(root);
}

// With a parent the scene argument is ignored, because only roots carry a scene; without either,
// the active scene is used. No hook runs here, which leaves room to place the object before
// Awaken.
void ObjectWorld::Link(GameObject* root, Scene* scene, Transform* parent) {
    TouchHierarchy();
    if (parent) {
        root->_transform->_parent = parent;
        parent->_children.push_back(root->_transform);
    } else {
        if (!scene) scene = activeScene();
        root->_scene = scene;
        scene->_roots.push_back(root);
    }
}

void ObjectWorld::Awaken(GameObject* root) {
    // Mark the whole tree live and register its components, then deliver OnCreate / OnEnable.
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        go->_live = true;
        for (auto& c : go->_components)
            if (!c->_live) Register(c.get());
        // Pushed in reverse so that the first child is popped first. With children A and B, the
        // order is the parent, A with everything below it, then B, and the components get their
        // _liveOrder in that sequence.
        for (auto it = go->_transform->_children.rbegin(); it != go->_transform->_children.rend(); ++it)
            stack.push_back((*it)->gameObject());
    }
    RefreshActive(root);
}

// On a detached object this only sets the owner; Awaken registers the component later. On a live
// but inactive object it is registered, and its hooks wait until DeliverActive runs on activation.
void ObjectWorld::AttachComponent(GameObject* object, Component* component) {
    TouchHierarchy();
    component->_gameObject = object;
    if (!object->_live) return;
    Register(component);
    if (object->_activeInHierarchy) {
        // Set before the hook, so that a change of activity inside OnCreate does not deliver
        // OnCreate a second time.
        component->_awoken = true;
        component->OnCreate();
        // Tested again because OnCreate may have disabled the component, deactivated the object or
        // destroyed either.
        if (component->_enabled && object->_activeInHierarchy && !component->IsDestroyed()) Enable(component);
    }
}

void ObjectWorld::SetComponentEnabled(Component* c, bool enabled) {
    if (c->_enabled == enabled) return;
    c->_enabled = enabled;
    Relist(c);
    // On an inactive object the new flag is only stored; DeliverActive reads it when the object
    // wakes.
    if (!c->_live || !c->_gameObject->_activeInHierarchy || c->IsDestroyed()) return;
    if (enabled) Enable(c);
    else Disable(c);
}

// _enableDelivered pairs each OnEnable with one OnDisable, whichever path leads here. It is set
// before the hook, so a component that disables itself inside OnEnable gets its OnDisable at once.
void ObjectWorld::Enable(Component* c) {
    if (c->_enableDelivered || c->_refused) return;
    c->_enableDelivered = true;
    if (!c->_started) _pendingStart.push_back(c);
    c->OnEnable();
}

void ObjectWorld::Disable(Component* c) {
    if (!c->_enableDelivered) return;
    c->_enableDelivered = false;
    c->OnDisable();
}

void ObjectWorld::RefreshActive(GameObject* object) {
    Transform* parent = object->_transform->_parent;
    bool parentActive = parent ? parent->gameObject()->_activeInHierarchy : true;
    // The whole subtree is marked before any callback runs, so that every OnCreate, OnEnable and
    // OnDisable sees the tree as it now is (a waking parent finds its active children).
    std::vector<std::pair<Ref<GameObject>, bool>> changed;
    MarkActive(object, parentActive, changed);
    // The handles turn up empty for objects destroyed by an earlier callback. Those are skipped
    // here and get their OnDisable from FinalizeDestroy.
    for (auto& [ref, active] : changed)
        if (GameObject* go = ref.Get()) DeliverActive(go, active);
}

void ObjectWorld::MarkActive(GameObject* go, bool parentActive, std::vector<std::pair<Ref<GameObject>, bool>>& changed) {
    // Parents are settled before their children, which receive the result as parentActive. If P is
    // switched off with child A on and child B off by its own flag, P and A change and are
    // recorded, while B was inactive already and gets no callback.
    bool now = go->_live && !go->IsDestroyed() && parentActive && go->_activeSelf;
    if (now != go->_activeInHierarchy) {
        go->_activeInHierarchy = now;
        for (auto& c : go->_components) Relist(c.get());
        changed.emplace_back(go, now);
    }
    for (Transform* child : go->_transform->_children) MarkActive(child->gameObject(), now, changed);
}

void ObjectWorld::DeliverActive(GameObject* go, bool active) {
    // Handles are copied because a hook may add components, which can move the contents of
    // _components during the loop.
    std::vector<Ref<Component>> components;
    for (auto& c : go->_components) components.emplace_back(c.get());
    for (Ref<Component>& ref : components) {
        // Changed again by a callback: that change told the components itself.
        if (go->_activeInHierarchy != active) break;
        Component* c = ref.Get();
        if (!c) continue;
        if (active) {
            if (!c->_awoken && !c->_refused) {
                c->_awoken = true;
                c->OnCreate();
            }
            if (c->_enabled && go->_activeInHierarchy && !c->IsDestroyed()) Enable(c);
        } else {
            // A deactivated object's routines end; its timers stay.
            _scheduler.StopRoutines(c->Id());
            Disable(c);
        }
    }
}

// Marks the whole subtree, so lookups miss it at once, its step hooks stop and its scheduled work
// ends. OnDisable and OnDestroy follow in DestroyPending. A subtree destroyed earlier is skipped,
// since everything in it is marked already.
void ObjectWorld::MarkDestroyed(GameObject* go) {
    if (go->IsDestroyed()) return;
    go->Object::MarkDestroyed();
    for (auto& c : go->_components) {
        if (!c->IsDestroyed()) c->Object::MarkDestroyed();
        Relist(c.get());
        _scheduler.StopAll(c->Id());
    }
    for (Transform* child : go->_transform->_children) MarkDestroyed(child->gameObject());
}

// Takes effect for lookups immediately, but the memory stays until DestroyPending, so a hook may
// destroy its own object and still return into it. Null and repeated calls do nothing.
void ObjectWorld::Destroy(Object* object) {
    if (!object || object->IsDestroyed()) return;
    TouchHierarchy();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        if (!go->_live) {
            Log::Warning("Destroy of template '{}' ignored", go->name);
            return;
        }
        MarkDestroyed(go);
        _pendingDestroyObjects.push_back(go);
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        // An object cannot exist without its transform, so destroying the transform destroys the
        // object.
        if (dynamic_cast<Transform*>(c)) return Destroy(c->_gameObject);
        c->Object::MarkDestroyed();
        Relist(c);
        _scheduler.StopAll(c->Id());
        _pendingDestroyComponents.push_back(c);
    }
}

// OnDisable goes only to a component still owed one, and OnDestroy only to one that had its
// OnCreate. The two flags also make a second visit to the same component harmless.
void ObjectWorld::FinalizeDestroy(Component* c) {
    if (c->_live && c->_enableDelivered) {
        c->_enableDelivered = false;
        c->OnDisable();
    }
    if (c->_awoken && !c->_destroyDelivered) {
        c->_destroyDelivered = true;
        c->OnDestroy();
    }
    _scheduler.StopAll(c->Id());
}

// Hooks run from the top down, an object's own components before those of its children, and
// finished records the objects in the same order for freeing.
void ObjectWorld::FinalizeDestroy(GameObject* go, std::vector<GameObject*>& finished) {
    finished.push_back(go);
    for (auto& c : go->_components) FinalizeDestroy(c.get());
    for (Transform* child : go->_transform->_children) FinalizeDestroy(child->gameObject(), finished);
}

// Cuts only the link above the object; the links inside its subtree stay, so the tree can be moved
// or freed as a whole.
void ObjectWorld::Unlink(GameObject* go) {
    Transform* t = go->_transform;
    if (t->_parent) {
        std::erase(t->_parent->_children, t);
        t->_parent = nullptr;
    } else if (go->_scene) {
        std::erase(go->_scene->_roots, go);
        go->_scene = nullptr;
    }
}

void ObjectWorld::DestroyPending() {
    if (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()) TouchHierarchy();
    // Callbacks may destroy more; repeat until nothing is left (bounded, in case of a cycle).
    for (int round = 0; round < 16 && (!_pendingDestroyObjects.empty() || !_pendingDestroyComponents.empty()); ++round) {
        std::vector<GameObject*> objects;
        // Both queues are emptied before hooks run, so whatever the hooks destroy is collected for
        // the next round. Anything left after 16 rounds stays queued for the next call.
        objects.swap(_pendingDestroyObjects);
        std::vector<Component*> components;
        components.swap(_pendingDestroyComponents);
        std::vector<GameObject*> finished;  // the destroyed objects and everything below them
        for (Component* c : components) FinalizeDestroy(c);
        for (GameObject* go : objects) FinalizeDestroy(go, finished);
        // Freeing starts only after all hooks of the round have run, so those hooks can still
        // reach each other's objects. Single components go before whole objects, because
        // c->_gameObject must still exist.
        for (Component* c : components) {
            auto& list = c->_gameObject->_components;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it == list.end()) continue;
            Unregister(c);
            // Must come before the erase below, which frees the component whose id is compared
            // here.
            std::erase_if(_pendingStart, [&](const Ref<Component>& r) { return r.Id() == c->Id(); });
            list.erase(it);
        }
        // Takes the destroyed objects out of their parents' child lists and their scenes' roots
        // before the memory goes, so neither keeps a dangling pointer.
        for (GameObject* go : objects) Unlink(go);
        // An object below two destroyed ones is finished twice: it is freed once, after all are unregistered.
        std::vector<uint64_t> freed;
        for (GameObject* go : finished) {
            for (auto& c : go->_components)
                if (c->_live) Unregister(c.get());
            freed.push_back(go->_order);
        }
        // If child C is destroyed and then its parent P, finished holds C, P, C. The second C
        // would be a dangling pointer by now, while its order number can still be passed to
        // Remove.
        for (uint64_t order : freed) _objects.Remove(order);
    }
}

// Frees a tree that has not gone live, at once and without hooks. A live root is refused; it has
// to go through Destroy.
void ObjectWorld::FreeDetached(GameObject* root) {
    if (!root || root->_live) return;
    std::vector<GameObject*> tree{root};
    // Walks by index because the vector grows during the loop, which can invalidate iterators. The
    // tree is collected in full before the first object is freed, since its child lists are needed
    // to find the rest.
    for (size_t i = 0; i < tree.size(); ++i) {
        tree[i]->Object::MarkDestroyed();
        for (Transform* child : tree[i]->_transform->_children) tree.push_back(child->gameObject());
    }
    if (Transform* parent = root->_transform->_parent) std::erase(parent->_children, root->_transform);
    for (GameObject* go : tree) _objects.Remove(go->_order);
}

void ObjectWorld::MakePersistent(GameObject* object) {
    if (!object) return;
    GameObject* root = object->_transform->root()->gameObject();
    if (root != object) Log::Warning("MakePersistent only works for root objects; '{}' is kept with its root", object->name);
    if (root->_scene == _persistent.get() || !root->_live) return;
    Unlink(root);
    // Only the root is moved; objects below it follow, because GameObject::scene reads the scene
    // from the root.
    root->_scene = _persistent.get();
    _persistent->_roots.push_back(root);
}

void ObjectWorld::ReplaceLiveComponent(Component* old, Component* fresh) {
    TouchHierarchy();
    const uint64_t order = old->_liveOrder;
    // Must precede the inserts below, because old and new share one order number and removal goes
    // by that number. Sharing it keeps the component's place in the lists.
    Unregister(old);
    fresh->_liveOrder = order;
    _components.Insert(order, fresh);
    for (auto& [key, index] : _typeIndices)
        if (void* asType = index.cast(fresh)) index.members.Insert(order, {fresh, asType});
    Relist(fresh);
    _scheduler.StopAll(old->Id());
}

// Makes a detached copy of the tree and records original and copy pairs in map. Component fields
// are not copied yet: CopyTree does that once all pairs are known.
GameObject* ObjectWorld::Clone(const GameObject* original, std::vector<std::pair<Object*, Object*>>& map) {
    GameObject* copy = CreateDetached(original->name);
    // A specialised transform (a UI rectangle) is copied as its own kind.
    if (typeid(*original->_transform) != typeid(Transform))
        if (std::unique_ptr<Component> made = MakeComponentLike(*original->_transform))
            copy->ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(made.release())));
    copy->tag = original->tag;
    copy->layer = original->layer;
    copy->_activeSelf = original->_activeSelf;
    copy->_static = original->_static;
    Transform* t = copy->_transform;
    const Transform* o = original->_transform;
    t->_localPosition = o->_localPosition;
    t->_localRotation = o->_localRotation;
    t->_localScale = o->_localScale;
    map.emplace_back(const_cast<GameObject*>(original), copy);
    map.emplace_back(const_cast<Transform*>(o), t);
    // Starts at 1 because the front component is the transform, which is copied above.
    for (size_t i = 1; i < original->_components.size(); ++i) {
        const Component& from = *original->_components[i];
        if (from.IsDestroyed()) continue;
        std::unique_ptr<Component> made = MakeComponentLike(from);
        if (!made) {
            Log::Error("Instantiate: component {} of '{}' is not registered and is not copied", typeid(from).name(), original->name);
            continue;
        }
        // Only these two flags are carried over. The lifecycle flags keep their defaults, so the
        // copy receives its own OnCreate, OnEnable and Start.
        made->_enabled = from._enabled;
        made->_refused = from._refused;
        made->_gameObject = copy;
        map.emplace_back(const_cast<Component*>(&from), made.get());
        copy->_components.push_back(std::move(made));
    }
    for (const Transform* child : o->_children) {
        if (child->gameObject()->IsDestroyed()) continue;
        GameObject* c = Clone(child->gameObject(), map);
        c->_transform->_parent = t;
        t->_children.push_back(c->_transform);
    }
    return copy;
}

GameObject* ObjectWorld::CopyTree(const GameObject* original) {
    if (!original) throw ArgumentError("Instantiate: the original is missing");
    std::vector<std::pair<Object*, Object*>> map;
    GameObject* copy = Clone(original, map);
    // Second pass: copy the fields, pointing references into the copied tree at the copies.
    std::function<Object*(Object*)> remap = [&map](Object* target) -> Object* {
        for (auto& [from, to] : map)
            if (from == target) return to;
        return target;
    };
    // The game object pairs fail the cast and are skipped; transforms are components and take
    // part.
    for (auto& [from, to] : map)
        if (auto* source = dynamic_cast<Component*>(from)) CopyComponentFields(*source, *static_cast<Component*>(to), remap);
    return copy;
}

GameObject* ObjectWorld::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    GameObject* copy = CopyTree(original);
    Link(copy, parent ? nullptr : activeScene(), parent);
    // Set after linking, so the pose is applied under the new parent, and before Awaken, so the
    // hooks see it. If the original is a template, the copied local pose stands.
    if (worldPositionStays && original->_live)
        copy->_transform->SetPositionAndRotation(original->_transform->position(), original->_transform->rotation());
    Awaken(copy);
    return copy;
}

GameObject* ObjectWorld::Instantiate(const GameObject* original, Vec3 position, Quat rotation, Transform* parent) {
    GameObject* copy = CopyTree(original);
    Link(copy, parent ? nullptr : activeScene(), parent);
    // Placed before going live, so OnCreate and OnEnable see the final pose.
    copy->_transform->SetPositionAndRotation(position, rotation);
    Awaken(copy);
    return copy;
}

// For "Car/Wheel", first is "Car" and the rest, "Wheel", is looked up below each active root of
// that name, moving on to the next such root if it is missing. Scenes are searched in the order
// they were added, then the persistent one. Inactive and destroyed objects do not match.
GameObject* ObjectWorld::Find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    auto search = [&](const Scene& scene) -> GameObject* {
        for (GameObject* root : scene._roots) {
            if (root->IsDestroyed() || !root->_activeInHierarchy) continue;
            if (slash == std::string_view::npos) {
                if (root->name == nameOrPath) return root;
                continue;
            }
            if (root->name != first) continue;
            Transform* t = root->_transform->Find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject()->_activeInHierarchy) return t->gameObject();
        }
        return nullptr;
    };
    for (const auto& scene : _scenes)
        if (GameObject* go = search(*scene)) return go;
    if (GameObject* go = search(*_persistent)) return go;
    // A path has to start at a root, so it gets no second search.
    if (slash != std::string_view::npos) return nullptr;
    // A plain name also matches objects below the roots.
    for (size_t i = 0; i < _objects.size(); ++i)
        if (const auto& go = _objects[i])
            if (go->_live && !go->IsDestroyed() && go->_activeInHierarchy && go->name == nameOrPath) return go.get();
    return nullptr;
}

GameObject* ObjectWorld::FindWithTag(std::string_view tag) const {
    // Objects are kept in creation order, so the oldest match wins; emptied entries are passed
    // over.
    for (size_t i = 0; i < _objects.size(); ++i)
        if (const auto& go = _objects[i])
            if (go->_live && !go->IsDestroyed() && go->_activeInHierarchy && go->tag == tag) return go.get();
    return nullptr;
}

// Inactive objects are included. The pointers stay valid only until DestroyPending frees their
// objects.
std::vector<GameObject*> ObjectWorld::LiveObjects() const {
    std::vector<GameObject*> out;
    for (size_t i = 0; i < _objects.size(); ++i)
        if (const auto& go = _objects[i])
            if (go->_live && !go->IsDestroyed()) out.push_back(go.get());
    return out;
}

// ---- scenes ---------------------------------------------------------------------------------------

Scene* ObjectWorld::activeScene() {
    // Creates a scene when there is none, so callers can link objects without checking for null.
    if (!_activeScene) {
        if (_scenes.empty()) _scenes.push_back(std::make_unique<Scene>("Untitled", -1, ""));
        _activeScene = _scenes.front().get();
    }
    return _activeScene;
}

void ObjectWorld::SetActiveScene(Scene* scene) {
    if (scene && scene != _persistent.get()) _activeScene = scene;
}

Scene* ObjectWorld::AddScene(std::string name, int buildIndex, std::string path) {
    // Scenes are held by pointer, so a Scene* stays valid when the vector grows.
    _scenes.push_back(std::make_unique<Scene>(std::move(name), buildIndex, std::move(path)));
    Scene* scene = _scenes.back().get();
    if (!_activeScene) _activeScene = scene;
    return scene;
}

void ObjectWorld::RemoveScene(Scene* scene) {
    if (!scene || scene == _persistent.get()) return;
    // Works on a copy, because the scene's own list is cleared below while the roots are still
    // needed.
    std::vector<GameObject*> roots = scene->_roots;
    for (GameObject* root : roots) Destroy(root);
    // The roots are unlinked at step 9; until then they still point at the scene, so detach them now.
    for (GameObject* root : roots) root->_scene = nullptr;
    scene->_roots.clear();
    scene->isLoaded = false;
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (it == _scenes.end()) return;
    // Moved out first, so the scene lives until the function returns, after the active scene has
    // been switched. The caller's pointer is dangling from then on.
    std::unique_ptr<Scene> owned = std::move(*it);
    _scenes.erase(it);
    if (_activeScene == scene) _activeScene = _scenes.empty() ? nullptr : _scenes.front().get();
}

} // namespace engine
