/*
 * Aims a guided flight at a transform and damages the Boss found on it at arrival. Throw switches
 * the pick-up trigger off before Launch; if the target disappears, Aim keeps to its position at
 * the throw and Arrive deals no damage.
 */
#include "game/player/Weapon.h"

#include "engine/data/ComponentRegistry.h"
#include "game/actors/Boss.h"

namespace Sources {

void Weapon::Reflect(engine::Fields<Weapon>& f) {
    f.Inherit<GuidedProjectile>()
     ("trigger", &Weapon::trigger)
     ("_target", &Weapon::_target);
}

void Weapon::Throw(engine::Transform* target) {
    _target = target;
    if (target) _lastAim = target->position();
    if (trigger) trigger->SetEnabled(false);
    Launch();
}

engine::Vec3 Weapon::Aim() const { return _target ? _target->position() : _lastAim; }

void Weapon::Arrive() {
    if (!_target) return;
    if (Boss* boss = _target->GetComponent<Boss>()) boss->SetDamage(1);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Weapon, "Weapon")
