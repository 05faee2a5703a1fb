/*
 * Collects what game code asks of a body between physics steps and registers the body with the
 * world's physics scene. Pushes add up, while a later velocity, sleep request or target pose
 * replaces the earlier one. Nothing here moves the body; the friend classes PhysicsScene and
 * BodyRecord have access to the stored requests.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"

ENGINE_COMPONENT(engine::Rigidbody, "Rigidbody")

namespace engine {

Rigidbody::~Rigidbody() {
    if (_scene) _scene->Remove(*this);
}

// Pushes of one mode share one sum: forces of 2 and 3 along x leave 5.
void Rigidbody::Push::Add(Vec3 v, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force: force += v; break;
    case ForceMode::Acceleration: acceleration += v; break;
    case ForceMode::Impulse: impulse += v; break;
    case ForceMode::VelocityChange: velocityChange += v; break;
    }
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    _velocity = velocity;
    _velocityChanged = true;
}

void Rigidbody::SetAngularVelocity(Vec3 angularVelocity) {
    _angularVelocity = angularVelocity;
    _velocityChanged = true;
}

// The flag is read at the call, so a push made while kinematic is dropped, not kept for later.
void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    if (!isKinematic) _linear.Add(force, mode);
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (!isKinematic) _angular.Add(torque, mode);
}

void Rigidbody::Sleep() {
    _sleepRequest = SleepRequest::Sleep;
    _sleeping = true;
    _velocity = Vec3(0);
    _angularVelocity = Vec3(0);
}

void Rigidbody::WakeUp() {
    _sleepRequest = SleepRequest::Wake;
    _sleeping = false;
}

void Rigidbody::MovePosition(Vec3 position) { _movePosition = position; }

void Rigidbody::MoveRotation(Quat rotation) { _moveRotation = glm::normalize(rotation); }

void Rigidbody::OnEnable() { gameObject()->world().system<PhysicsWorld>().scene().Add(*this); }

void Rigidbody::OnDisable() {
    if (_scene) _scene->Remove(*this);
}

} // namespace engine
