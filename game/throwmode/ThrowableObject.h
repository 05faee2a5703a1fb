#pragma once
// ThrowableObject: the object that is thrown. Held, it is kinematic and raises nothing; a force
// makes it dynamic. While dynamic it reports what it hits, what trigger volumes it flies into, and,
// every physics step while it rests against something, that it has stopped. Its speed can be
// capped. Its Attacher (if any) moves it between the hand and the world.
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/util/Attacher.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class ThrowableObject : public engine::Component, public ISceneReference {
public:
    /// Raised every physics step while it touches something after coming to rest.
    engine::Event<const engine::Collision&> OnMovementStoppedOnCollisionEvent;
    /// Raised when it flies into a trigger volume.
    engine::Event<engine::Collider*> OnFlewTriggerEvent;
    /// Raised when it hits something.
    engine::Event<const engine::Collision&> OnCollisionEnterEvent;

    static void Reflect(engine::Fields<ThrowableObject>& f) {
        f("_attacher", &ThrowableObject::_attacher);
        f("_limitVelocity", &ThrowableObject::_limitVelocity);
        f("_maxVelocity", &ThrowableObject::_maxVelocity);
    }

    /// The speed cap in units per second.
    float MaxVelocity() const { return _maxVelocity; }
    void SetMaxVelocity(float maxVelocity) { _maxVelocity = maxVelocity; }
    /// True when its own body moves at 0.02 units per second or less (or it has none).
    bool HasStopped() const;
    /// True while it is held (its own body is kinematic, or it has none).
    bool IsKinematic() const;

    /// Collects its rigid bodies: its own and its descendants'.
    void OnCreate() override;
    /// Caps the speed, after the frame's other work.
    void PostUpdate() override;
    void OnContactBegin(const engine::Collision& collision) override;
    void OnContactStay(const engine::Collision& collision) override;
    void OnTriggerBegin(engine::Collider* other) override;

    /// AddForce(direction × force).
    void AddForce(engine::Vec3 direction, float force);
    /// Makes it dynamic and gives its own body this impulse.
    void AddForce(engine::Vec3 force);
    /// Turns the speed cap on or off.
    void EnableLimitVelocity(bool enable) { _limitVelocity = enable; }
    /// Makes every body kinematic (stopping it first) or dynamic.
    void EnableKinematic(bool enable);
    /// Over to the external parent, through the Attacher.
    void UnAttachToExternalParent();
    /// Back to the default parent at the starting pose, through the Attacher.
    void AttachToDefaultParent();

private:
    engine::Ref<Attacher> _attacher;
    bool _limitVelocity = false;
    float _maxVelocity = 500;
    std::vector<engine::Ref<engine::Rigidbody>> _allRB;
    engine::Ref<engine::Rigidbody> _mainRB;
};

} // namespace Sources
