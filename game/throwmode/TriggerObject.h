#pragma once
// TriggerObject: a trigger volume that reports each collider that enters it, unless (with
// _ingoreByOwnTag) the collider's object carries this object's own tag.
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class TriggerObject : public engine::Component, public ISceneReference {
public:
    /// Raised with this trigger and the collider that entered it.
    engine::Event<TriggerObject*, engine::Collider*> OnEnterEvent;

    static void Reflect(engine::Fields<TriggerObject>& f) { f("_ingoreByOwnTag", &TriggerObject::_ingoreByOwnTag); }

    /// Switches the volume on or off; the first call makes the collider on this object a trigger.
    void EnableTrigger(bool enable);
    void OnTriggerBegin(engine::Collider* other) override;

private:
    bool _ingoreByOwnTag = true;
    engine::Ref<engine::Collider> _collider;
};

} // namespace Sources
