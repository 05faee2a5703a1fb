#pragma once
// SceneReferences: a scene's directory of components. When created it collects every component
// marked ISceneReference on the designer's list of objects (not on their children) and becomes
// Game::References; lookups then answer the first, or every, collected component of a type that
// still exists.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class SceneReferences : public engine::Component {
public:
    static void Reflect(engine::Fields<SceneReferences>& f) { f("_objects", &SceneReferences::_objects); }

    /// Collects the marked components of _objects, in list and component order, then publishes
    /// this directory as Game::References.
    void OnCreate() override;

    /// The first collected component that is a T and still exists: true and that component, or
    /// false and nullptr.
    template <class T>
    bool Get(T*& reference) const {
        for (const engine::Ref<ISceneReference>& collected : _references)
            if (T* match = dynamic_cast<T*>(collected.Get())) {
                reference = match;
                return true;
            }
        reference = nullptr;
        return false;
    }
    /// A new list of every collected component that is a T and still exists, in collection order;
    /// true when it is not empty.
    template <class T>
    bool GetAll(std::vector<T*>& allReferences) const {
        allReferences = {};
        for (const engine::Ref<ISceneReference>& collected : _references)
            if (T* match = dynamic_cast<T*>(collected.Get())) allReferences.push_back(match);
        return !allReferences.empty();
    }

private:
    std::vector<engine::Ref<engine::GameObject>> _objects;
    std::vector<engine::Ref<ISceneReference>> _references;
};

} // namespace Sources
