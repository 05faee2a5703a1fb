/*
 * Fills the directory from the listed objects at creation, then publishes it through a global
 * pointer.
 */
#include "game/util/SceneReferences.h"

#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

namespace Sources {

void SceneReferences::OnCreate() {
    for (const engine::Ref<engine::GameObject>& object : _objects) {
        if (!object) continue;
        for (ISceneReference* reference : object->GetComponents<ISceneReference>()) _references.emplace_back(reference);
    }
    // Set last, so the directory is already filled when it becomes reachable.
    Game::References = this;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::SceneReferences, "SceneReferences")
