#pragma once
// Weapon: an object lying on a boss-level tile (tag "BossThrowing") that a hand picks up through its
// trigger. Thrown at the boss (Throw), it can no longer be picked up, flies along the tuned path
// and, on arrival, deals one point of damage to the Boss on its target, then breaks into pieces.
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/player/GuidedProjectile.h"

namespace Sources {

class Weapon : public GuidedProjectile {
public:
    /// The trigger by which a hand picks the weapon up.
    engine::Ref<engine::Collider> trigger;

    static void Reflect(engine::Fields<Weapon>& f);

    /// Flies at target (which carries the Boss) from where the weapon is now.
    void Throw(engine::Transform* target);

protected:
    engine::Vec3 Aim() const override;
    void Arrive() override;

private:
    engine::Ref<engine::Transform> _target;
    engine::Vec3 _lastAim{0};
};

} // namespace Sources
