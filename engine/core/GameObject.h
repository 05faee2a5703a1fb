#pragma once
// GameObject: a named scene object with a tag, a layer, an active flag, a Transform and components.
// Objects belong to the world; create them with ObjectWorld::CreateObject and end them with
// ObjectWorld::Destroy. Hold Ref<GameObject> to keep track of one.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class ObjectWorld;
class Scene;

class GameObject : public Object {
public:
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    /// The object's own active flag.
    bool activeSelf() const { return _activeSelf; }
    /// Active itself and every ancestor active (and live in the world).
    bool activeInTree() const { return _activeInHierarchy; }
    /// Sets the own active flag; OnEnable/OnDisable reach the components of the whole subtree.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    /// Never moves (road tiles and the scenery on them): the physics keeps its colliders where they
    /// were placed, pairing none of them with another static object's. Its components still get
    /// the hooks their types have.
    bool isStatic() const { return _static; }
    /// Sets the flag on this object and on every object below it now; objects that join the
    /// subtree later keep their own.
    void SetStatic(bool isStatic);

    Transform* transform() const { return _transform; }
    /// The scene this object lives in (its root's scene); nullptr for templates.
    Scene* scene() const;
    ObjectWorld& world() const { return *_world; }
    /// True once the object is part of the running world (templates never are).
    bool IsLive() const { return _live; }

    /// Adds a new component of type T (OnCreate and OnEnable run at once when the object is active).
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(Component::Make<T>(std::forward<A>(args)...)));
    }
    /// Adds a component; a Transform subclass (a UI rectangle) replaces the object's transform,
    /// keeping its pose, parent and children.
    Component* AddComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    /// The first live component of type T (or implementing interface T) on this object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (!c->IsDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first over this object and its descendants (active ones unless includeInactive).
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy && _live) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : _transform->children())
            if (T* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    /// This object or the nearest ancestor that has a T (active ones unless includeInactive).
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = _transform; t; t = t->parent()) {
            const GameObject* go = t->gameObject();
            if (!includeInactive && _live && !go->_activeInHierarchy) continue;
            if (T* found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }

private:
    friend class ObjectWorld;
    friend class Transform;
    GameObject(ObjectWorld& world, std::string name, std::unique_ptr<Transform> transform);

    Transform* ReplaceTransform(std::unique_ptr<Transform> replacement);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && _live && !_activeInHierarchy) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : _transform->children())
            child->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }

    ObjectWorld* _world;
    Scene* _scene = nullptr;  // set on roots only
    Transform* _transform;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _live = false;
    bool _static = false;
    uint64_t _order = 0;  // when it was made: the world keeps its objects in this order
};

template <class T>
T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

} // namespace engine
