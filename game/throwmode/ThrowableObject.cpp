/*
 * Treats a group of rigid bodies as one thrown thing: the kinematic flag is written to all of
 * them, while velocity, impulses and the rest test go through the main body alone. That body's
 * flag also gates the events and the speed cap, so nothing is raised or capped while it is set.
 * OnCreate fills both references; without a main body the object counts as kinematic and stopped.
 */
#include "game/throwmode/ThrowableObject.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

namespace {
// Slower than this (units per second), it has come to rest.
constexpr float kStoppedSpeed = 0.02f;
} // namespace

void ThrowableObject::OnCreate() {
    for (engine::Rigidbody* body : gameObject()->GetComponentsInChildren<engine::Rigidbody>(true)) _allRB.emplace_back(body);
    _mainRB = GetComponent<engine::Rigidbody>();
}

bool ThrowableObject::HasStopped() const { return !_mainRB || glm::length(_mainRB->velocity()) <= kStoppedSpeed; }

bool ThrowableObject::IsKinematic() const { return !_mainRB || _mainRB->isKinematic; }

void ThrowableObject::PostUpdate() {
    if (!_limitVelocity || IsKinematic()) return;
    const engine::Vec3 velocity = _mainRB->velocity();
    const float speed = glm::length(velocity);
    // Scales the whole vector, so the direction is kept: with a cap of 500, (600, 800, 0) has
    // speed 1000 and becomes (300, 400, 0).
    if (speed > _maxVelocity) _mainRB->SetVelocity(velocity * (_maxVelocity / speed));
}

void ThrowableObject::OnContactBegin(const engine::Collision& collision) {
    if (!IsKinematic()) OnCollisionEnterEvent.Raise(collision);
}

void ThrowableObject::OnContactStay(const engine::Collision& collision) {
    if (!IsKinematic() && HasStopped()) OnMovementStoppedOnCollisionEvent.Raise(collision);
}

void ThrowableObject::OnTriggerBegin(engine::Collider* other) {
    if (!IsKinematic()) OnFlewTriggerEvent.Raise(other);
}

void ThrowableObject::AddForce(engine::Vec3 direction, float force) { AddForce(direction * force); }

void ThrowableObject::AddForce(engine::Vec3 force) {
    if (!_mainRB) return;
    // Must come before the impulse, because a kinematic body does not respond to forces.
    EnableKinematic(false);
    _mainRB->AddForce(force, engine::ForceMode::Impulse);
}

void ThrowableObject::EnableKinematic(bool enable) {
    for (const engine::Ref<engine::Rigidbody>& body : _allRB) {
        if (!body) continue;
        // Only the change to kinematic clears motion; making the bodies dynamic leaves their
        // velocities as they are.
        if (enable) {
            body->SetVelocity(engine::Vec3(0));
            body->SetAngularVelocity(engine::Vec3(0));
        }
        body->isKinematic = enable;
    }
}

void ThrowableObject::UnAttachToExternalParent() {
    if (_attacher) _attacher->AttachToExternalParent();
}

void ThrowableObject::AttachToDefaultParent() {
    if (!_attacher) return;
    _attacher->AttachToDefaultParent();
    _attacher->SetRotAndPosToStarted();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ThrowableObject, "ThrowableObject")
