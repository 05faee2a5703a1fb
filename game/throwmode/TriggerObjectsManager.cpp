/*
 * Keeps a group of triggers subscribed to one handler, with a count that falls as they are
 * entered. Prepare subscribes first and then reactivates and recounts; entries arrive in
 * OnEnterTo, which acts on the object before raising the manager's own event.
 */
#include "game/throwmode/TriggerObjectsManager.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void TriggerObjectsManager::SetObjects(std::vector<engine::Ref<TriggerObject>> objects) {
    // The old group has to be unsubscribed and hidden while _objects still holds it; the new one
    // gets no subscription until Prepare runs.
    RemoveAllObjects();
    _objects = std::move(objects);
}

void TriggerObjectsManager::OnEnable() { Prepare(); }

void TriggerObjectsManager::Prepare() {
    Rebind(false);
    RepairAllObjects();
}

void TriggerObjectsManager::RepairAllObjects() {
    _amountObjects = 0;
    for (const engine::Ref<TriggerObject>& object : _objects) {
        if (!object) continue;
        ++_amountObjects;
        if (!object->gameObject()->activeSelf()) object->gameObject()->SetActive(true);
        object->EnableTrigger(true);
    }
}

void TriggerObjectsManager::Rebind(bool unBind) {
    for (const engine::Ref<TriggerObject>& object : _objects) {
        if (!object) continue;
        // Unsubscribing first keeps a single subscription however often Prepare runs; a second one
        // would count each entry down twice.
        object->OnEnterEvent.Unsubscribe(this, &TriggerObjectsManager::OnEnterTo);
        if (!unBind) object->OnEnterEvent.Subscribe(this, &TriggerObjectsManager::OnEnterTo);
    }
}

void TriggerObjectsManager::OnEnterTo(TriggerObject* triggerObj, engine::Collider* entered) {
    switch (_actionOnTigger) {
    case e_ActionOnTigger::DisableObj:
        triggerObj->gameObject()->SetActive(false);
        --_amountObjects;
        break;
    case e_ActionOnTigger::DisableTrigger:
        triggerObj->EnableTrigger(false);
        --_amountObjects;
        break;
    case e_ActionOnTigger::None: break;
    }
    // The count is already lowered here: with three objects and DisableObj, the first entry
    // reports 2 and the third 0, while None keeps reporting 3.
    OnEnterToObjectEvent.Raise(_amountObjects, triggerObj, entered);
}

void TriggerObjectsManager::HideAllObjects() {
    for (const engine::Ref<TriggerObject>& object : _objects)
        if (object && object->gameObject()->activeSelf()) object->gameObject()->SetActive(false);
}

void TriggerObjectsManager::RemoveAllObjects() {
    _amountObjects = 0;
    if (_objects.empty()) return;
    Rebind(true);
    HideAllObjects();
    _objects.clear();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::TriggerObjectsManager, "TriggerObjectsManager")
