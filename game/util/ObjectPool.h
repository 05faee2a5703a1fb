#pragma once
// ObjectPool: instances of one template, handed out and taken back. An entry is free while its
// object is inactive and in use while active; callers give an instance back by deactivating it.
// Before its first frame (or at the first Get) the pool fills itself up to _cacheCount instances,
// all inactive under _root; after that its list only grows, and it never destroys an instance.
// An entry whose object is missing or destroyed is replaced by a new instance when next met.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/util/PoolLayerType.h"

namespace Sources {

class ObjectPool : public engine::Component {
public:
    static void Reflect(engine::Fields<ObjectPool>& f) {
        f("_root", &ObjectPool::_root)("_template", &ObjectPool::_template)("_cacheCount", &ObjectPool::_cacheCount)(
            "_layer", &ObjectPool::_layer)("_templateScale", &ObjectPool::_templateScale)(
            "_templateRotate", &ObjectPool::_templateRotate)("_items", &ObjectPool::_items);
    }

    /// Parent of idle instances (nullptr when none is set).
    engine::Transform* Root() const { return _root.Get(); }
    /// What is instantiated (nullptr when none is set).
    engine::GameObject* Template() const { return _template.Get(); }

    /// Prepares the pool.
    void Start() override;

    /// Deactivates every instance and, when there is a root, moves it back under the root keeping
    /// its world pose; missing entries are skipped.
    virtual void ReleaseAll();
    /// An active instance: the first free (or missing, then replaced) entry, else a new one
    /// appended. nullptr only when there is no template.
    virtual engine::GameObject* Get();
    /// Get(), then moves the instance under parent keeping its world pose.
    virtual engine::GameObject* Get(engine::Transform* parent);
    /// Once only: fills the list up to _cacheCount, replaces missing entries, then ReleaseAll.
    virtual void Prepare();
    /// A new active instance of the template under the root (not added to the list); nullptr when
    /// there is no template.
    virtual engine::GameObject* Create();

    /// Get(), answering the instance's component of type T (nullptr when it has none).
    template <class T>
    T* Get() {
        return ComponentOf<T>(Get());
    }
    /// Get(parent), answering the instance's component of type T (nullptr when it has none).
    template <class T>
    T* Get(engine::Transform* parent) {
        return ComponentOf<T>(Get(parent));
    }

private:
    template <class T>
    static T* ComponentOf(engine::GameObject* instance) {
        return instance ? instance->GetComponent<T>() : nullptr;
    }

    engine::Ref<engine::Transform> _root;
    engine::Ref<engine::GameObject> _template;
    int _cacheCount = 0;
    PoolLayerType _layer = PoolLayerType::Root;
    bool _templateScale = false;
    bool _templateRotate = false;
    std::vector<engine::Ref<engine::GameObject>> _items;
    bool _initialized = false;
};

} // namespace Sources
