/*
 * Dispatches trigger entries by the tag of the collider's object: tiles extend the road through
 * levelGenerator, obstacles are destroyed, and other tags have no effect.
 */
#include "game/level/LevelCleaner.h"

#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"

namespace Sources {

void LevelCleaner::OnTriggerBegin(engine::Collider* other) {
    engine::GameObject* object = other->gameObject();
    if (object->CompareTag("Level"))
        levelGenerator->AddTemplate();
    else if (object->CompareTag("Obstacle"))
        object->world().Destroy(object);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::LevelCleaner, "LevelCleaner")
