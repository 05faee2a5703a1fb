#include "game/actors/Safe.h"

#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/player/HandTrigger.h"
#include "game/player/HandsController.h"

namespace Sources {

void Safe::Reflect(engine::Fields<Safe>& f) { f("_isDisabled", &Safe::_isDisabled); }

void Safe::OnTriggerBegin(engine::Collider* other) {
    engine::GameObject* object = other->gameObject();
    if (_isDisabled || !object->CompareTag("Hand")) return;
    // A player who already holds a bottle or a safe leaves this one where it is.
    const HandsController* hands = object->GetComponentInParent<HandsController>();
    if (hands && (hands->HasBottle() || hands->HasSafe())) return;
    _isDisabled = true;
    if (HandTrigger* hand = object->GetComponent<HandTrigger>()) hand->GetSafe();
    gameObject()->world().Destroy(gameObject());
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Safe, "Safe")
