#pragma once
// GuidedProjectile: the flight shared by the thrown bottle and the thrown weapon. It does not use
// physics while flying: each frame its world position is the straight line from where it was
// thrown to its aim, at the elapsed fraction t of `throwingTime`, plus the offsets of the tuning
// curves trajectoryX/Y/Z at t; it spins about the world x axis at `rotateSpeed` degrees per second.
// It arrives exactly `throwingTime` seconds after the throw, whatever the curves: then it tells its
// target (Arrive) and breaks — every rigid body found at creation (its pieces) turns non-kinematic
// and destroyParticle, when set, plays. The object itself stays in the scene.
#include <vector>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody.h"

namespace Sources {

class GuidedProjectile : public engine::Component {
public:
    /// Played when the projectile breaks; may be none.
    engine::Ref<engine::ParticleEffect> destroyParticle;

    static void Reflect(engine::Fields<GuidedProjectile>& f);

    /// True while flying.
    bool IsActive() const { return _isActive; }

    /// Collects the active rigid bodies of the object and its descendants.
    void OnCreate() override;
    /// One step of the flight, by this frame's game time.
    void Update() override;

protected:
    /// Starts the flight from the current world position.
    void Launch();
    /// The world position the straight part of the flight heads for this frame.
    virtual engine::Vec3 Aim() const = 0;
    /// The flight is over: the hit on the target.
    virtual void Arrive() = 0;

private:
    void Break();

    bool _isActive = false;
    engine::Vec3 _startPosition{0};
    float _timer = 0;
    std::vector<engine::Ref<engine::Rigidbody>> _rigidbodies;
};

} // namespace Sources
