#pragma once
// How a reference field picks its target from the object a path names.
#include "engine/core/GameObject.h"

namespace engine {

template <class T>
Object* Codec<Ref<T>>::Pick(Object* named) {
    if (!named) return nullptr;
    auto* go = dynamic_cast<GameObject*>(named);
    auto* component = dynamic_cast<Component*>(named);
    if constexpr (std::is_same_v<T, GameObject>) {
        return go ? go : component ? component->gameObject() : nullptr;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return go ? go->transform() : component ? component->transform() : nullptr;
    } else {
        if (component) return dynamic_cast<T*>(component) ? component : nullptr;
        if (go)
            if (T* t = go->GetComponent<T>()) return dynamic_cast<Object*>(t);
        return nullptr;
    }
}

} // namespace engine
