/*
 * Looks up its collider on the first EnableTrigger call, keeps it for later ones, and passes
 * entries on after a tag check.
 */
#include "game/throwmode/TriggerObject.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void TriggerObject::EnableTrigger(bool enable) {
    if (!_collider) {
        _collider = GetComponent<engine::Collider>();
        // With no collider the call does nothing, and the next call searches again.
        if (!_collider) return;
        _collider->isTrigger = true;
    }
    _collider->SetEnabled(enable);
}

void TriggerObject::OnTriggerBegin(engine::Collider* other) {
    if (_ingoreByOwnTag && other->gameObject()->tag == gameObject()->tag) return;
    OnEnterEvent.Raise(this, other);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::TriggerObject, "TriggerObject")
