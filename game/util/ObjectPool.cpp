/*
 * Hands out objects by switching them active and counts them free once inactive, so the active
 * flag is the only record of use. Filling happens once, from Start or an earlier Get. Each search
 * runs from the front of the list and creates an object only on meeting a missing entry or finding
 * none free. Create leaves it to its caller to list the new object.
 */
#include "game/util/ObjectPool.h"

#include <algorithm>

#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void ObjectPool::Start() { Prepare(); }

// The walks below index the list instead of iterating it: a callback of an instance (OnCreate,
// OnEnable, OnDisable) may ask this pool for another one and so grow the list. (In `a = Create()`
// the call runs before a is looked up.)

void ObjectPool::ReleaseAll() {
    for (size_t i = 0; i < _items.size(); ++i) {
        // A copy, not a reference: a callback run by SetActive may grow the list and move its
        // elements.
        engine::Ref<engine::GameObject> item = _items[i];
        if (!item) continue;
        item->SetActive(false);
        if (_root) item->transform()->SetParent(_root.Get(), true);
    }
}

engine::GameObject* ObjectPool::Get() {
    if (!_initialized) Prepare();
    for (size_t i = 0; i < _items.size(); ++i) {
        if (!_items[i]) {
            _items[i] = Create();
            return _items[i].Get();
        }
        engine::GameObject* item = _items[i].Get();
        if (!item->activeSelf()) {
            item->SetActive(true);
            return item;
        }
    }
    engine::GameObject* created = Create();
    _items.emplace_back(created);
    return created;
}

engine::GameObject* ObjectPool::Get(engine::Transform* parent) {
    engine::GameObject* instance = Get();
    if (instance) instance->transform()->SetParent(parent, true);
    return instance;
}

void ObjectPool::Prepare() {
    if (_initialized) return;
    // Set before filling, so a Get made by an instance's callback during the fill does not start
    // Prepare again.
    _initialized = true;
    // A negative _cacheCount becomes 0 before the cast, which would otherwise make it huge. With 3
    // listed entries and _cacheCount 5, two are added.
    size_t count = std::max(_items.size(), static_cast<size_t>(std::max(_cacheCount, 0)));
    for (size_t i = 0; i < count; ++i) {
        if (i >= _items.size()) {
            _items.emplace_back(Create());
        } else if (!_items[i]) {
            _items[i] = Create();
        }
    }
    ReleaseAll();
}

engine::GameObject* ObjectPool::Create() {
    if (!_template) return nullptr;
    engine::GameObject* instance = gameObject()->world().Instantiate(_template.Get());
    engine::Transform* transform = instance->transform();
    if (_root) {
        transform->SetParent(_root.Get(), true);
        if (_layer == PoolLayerType::Root) instance->layer = _root->gameObject()->layer;
    }
    if (_layer == PoolLayerType::Template) instance->layer = _template->layer;
    const engine::Transform* pattern = _template->transform();
    // The local pose is set after parenting, because SetParent rewrites it to keep the world pose.
    transform->SetLocalPosition(engine::Vec3(0));
    transform->SetLocalRotation(_templateRotate ? pattern->localRotation() : engine::Quat(1, 0, 0, 0));
    transform->SetLocalScale(_templateScale ? pattern->localScale() : engine::Vec3(1));
    // Get returns a new instance as in use, so it must be active whatever the template's own
    // state.
    instance->SetActive(true);
    return instance;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ObjectPool, "ObjectPool")
