#include "game/actors/Safe.h"

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/player/HandTrigger.h"

namespace Sources {

void Safe::Reflect(engine::Fields<Safe>& f) { f("_isDisabled", &Safe::_isDisabled); }

void Safe::OnTriggerBegin(engine::Collider* other) {
    engine::GameObject* object = other->gameObject();
    if (_isDisabled || !object->CompareTag("Hand")) return;
    _isDisabled = true;
    if (HandTrigger* hand = object->GetComponent<HandTrigger>()) hand->GetSafe();
    gameObject()->world().Destroy(gameObject());
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Safe, "Safe")
