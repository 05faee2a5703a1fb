#pragma once
// TriggerObjectsManager: a group of trigger objects. Prepared (when enabled, or by Prepare), every
// present object of the group is active with its trigger on, and counted. Each entry into one of
// them hides that object (DisableObj) or switches its trigger off (DisableTrigger), counting it
// down, or changes nothing (None); then it is reported with the count of objects still standing.
// Destroyed entries of the group are skipped.
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/throwmode/TriggerObject.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class TriggerObjectsManager : public engine::Component, public ISceneReference {
public:
    enum class e_ActionOnTigger { None, DisableObj, DisableTrigger };

    /// Raised on every entry: the count still standing, the object entered, the collider that entered.
    engine::Event<int, TriggerObject*, engine::Collider*> OnEnterToObjectEvent;

    static void Reflect(engine::Fields<TriggerObjectsManager>& f) {
        f("_objects", &TriggerObjectsManager::_objects);
        f("_actionOnTigger", &TriggerObjectsManager::_actionOnTigger);
    }

    /// The group.
    const std::vector<engine::Ref<TriggerObject>>& Objects() const { return _objects; }
    /// Removes the present group (see RemoveAllObjects) and keeps this one, not prepared yet.
    void SetObjects(std::vector<engine::Ref<TriggerObject>> objects);
    /// Objects still standing.
    int AmountObjects() const { return _amountObjects; }

    void OnEnable() override;
    /// Listens to every object once, then repairs the group.
    virtual void Prepare();
    /// Deactivates every present, active object.
    virtual void HideAllObjects();
    /// Stops listening, hides every object and forgets the group; the count becomes 0.
    virtual void RemoveAllObjects();

protected:
    /// Every present object active with its trigger on; the count is theirs.
    virtual void RepairAllObjects();
    /// Stops listening to every present object and, unless unBind, listens again.
    virtual void Rebind(bool unBind);
    /// Acts on the entered object, then reports the entry.
    virtual void OnEnterTo(TriggerObject* triggerObj, engine::Collider* entered);

private:
    std::vector<engine::Ref<TriggerObject>> _objects;
    e_ActionOnTigger _actionOnTigger = e_ActionOnTigger::DisableObj;
    int _amountObjects = 0;
};

} // namespace Sources

namespace engine {
inline constexpr const char* kActionOnTiggerNames[] = {"None", "DisableObj", "DisableTrigger"};
template <>
struct EnumNames<Sources::TriggerObjectsManager::e_ActionOnTigger> {
    static inline const char* const* names = kActionOnTiggerNames;
    static constexpr int count = 3;
};
} // namespace engine
