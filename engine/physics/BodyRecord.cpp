/*
 * Carries poses, velocities and forces between a Rigidbody component and its Bullet proxy around
 * each simulation step. FillLayout states what the proxy should be, Sync rebuilds it or passes on
 * a pose set by code, PreStep hands over the requests gathered on the component, and PostStep
 * writes the outcome back. PreStep and PostStep use the proxy directly, so a Sync must have built
 * it first. The last agreed pose tells a move made by code from one made by the simulation.
 */
#include "engine/physics/BodyRecord.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float MinimumMass = 1e-7f;

/// Bullet's damping d scales a velocity by (1 - d)^dt per step; pick d so that the factor is
/// 1 / (1 + drag · dt). A negative drag counts as none.
btScalar DampingFor(float drag, float dt) {
    // Written as negated comparisons so that NaN also ends up as no damping.
    if (!(drag > 0) || !(dt > 0)) return 0;
    // With drag 1 and dt 0.02 this gives 1 - 1.02^-50, about 0.63; Bullet then scales by
    // 0.37^0.02, about 0.98, which is 1 / 1.02.
    return 1 - std::pow(1 + drag * dt, -1 / dt);
}

} // namespace

void BodyRecord::FillLayout(uint32_t filterGeneration) {
    const Rigidbody& rb = *rigidbody;
    wanted.kind = rb.isKinematic ? ProxyKind::Kinematic : ProxyKind::Dynamic;
    wanted.owner = this;
    wanted.layer = rb.gameObject()->layer;
    wanted.detectCollisions = rb.detectCollisions;
    wanted.filterGeneration = filterGeneration;
    bool massValid = rb.mass > 0 && std::isfinite(rb.mass);
    if (!massValid && !_massReported)
        Log::Error("Rigidbody on '{}': mass {} is not a positive number; {} is used instead", rb.gameObject()->name, rb.mass, MinimumMass);
    // The flag holds while the mass stays bad, so the error is logged once, and again only after a
    // valid mass has come between.
    _massReported = !massValid;
    // Bullet takes mass 0 to mean a body that forces do not move.
    wanted.mass = rb.isKinematic ? 0 : (massValid ? rb.mass : MinimumMass);
}

void BodyRecord::Sync(btDiscreteDynamicsWorld& world) {
    Rigidbody& rb = *rigidbody;
    const Transform& transform = *rb.transform();
    if (!proxy || proxy->layout() != wanted) {
        Pose pose = ReadPose(transform);
        proxy.reset();
        proxy = std::make_unique<PhysicsProxy>(world, wanted, pose);
        if (!kinematic()) {
            // A freshly built body knows nothing of its predecessor's motion, so a dynamic one
            // gets the component's velocities.
            proxy->body().setLinearVelocity(ToBullet(rb._velocity));
            proxy->body().setAngularVelocity(ToBullet(rb._angularVelocity));
        }
        rb._sleeping = false;
        _lastPose = pose;
        // Read back from the proxy because PostStep compares exactly, and the conversion to Bullet
        // and back can alter the last digits.
        _simulatedPose = proxy->pose();
        return;
    }
    // Nothing on the way up to the root changed since the pose was last read: it is the same.
    if (transform.ChangedAt() <= _lastPoseAt) return;
    Pose pose = ReadPose(transform);
    // An ancestor may have changed without altering this world pose; the body is then left
    // undisturbed.
    if (pose == _lastPose) return;
    _lastPose = pose;
    if (kinematic()) proxy->MoveTo(pose);
    else proxy->Teleport(pose);
}

void BodyRecord::PreStep(float dt, Vec3 gravity) {
    Rigidbody& rb = *rigidbody;
    btRigidBody& body = proxy->body();
    if (rb._movePosition || rb._moveRotation) {
        // A request for only a position or only a rotation takes the other half from the last
        // agreed pose.
        Pose target{rb._movePosition.value_or(_lastPose.position), rb._moveRotation.value_or(_lastPose.rotation)};
        if (kinematic()) proxy->MoveTo(target);
        else proxy->Teleport(target);
        _moveTarget = target;
        rb._movePosition.reset();
        rb._moveRotation.reset();
    }
    // Taking the requests empties them, so each acts in one step only. This comes before the
    // kinematic return, so pushes on a kinematic body are dropped, not stored until it turns
    // dynamic.
    Rigidbody::Push linear = std::exchange(rb._linear, {});
    Rigidbody::Push angular = std::exchange(rb._angular, {});
    Rigidbody::SleepRequest sleep = std::exchange(rb._sleepRequest, Rigidbody::SleepRequest::None);
    bool velocityChanged = std::exchange(rb._velocityChanged, false);
    if (kinematic()) return;

    bool wake = velocityChanged || sleep == Rigidbody::SleepRequest::Wake;
    // An assigned velocity goes in first; set after the pushes, it would overwrite what they add.
    if (velocityChanged) {
        body.setLinearVelocity(ToBullet(rb._velocity));
        body.setAngularVelocity(ToBullet(rb._angularVelocity));
    }
    body.applyCentralForce(ToBullet(linear.force));
    body.applyCentralImpulse(ToBullet(linear.impulse));
    // Acceleration and velocity change ignore mass: an acceleration of 10 over dt 0.02 adds 0.2
    // units/s.
    body.setLinearVelocity(body.getLinearVelocity() + ToBullet(linear.acceleration * dt + linear.velocityChange));
    body.applyTorque(ToBullet(angular.force));
    body.applyTorqueImpulse(ToBullet(angular.impulse));
    body.setAngularVelocity(body.getAngularVelocity() + ToBullet(angular.acceleration * dt + angular.velocityChange));
    for (const Rigidbody::Push* push : {&linear, &angular})
        wake = wake || push->force != Vec3(0) || push->acceleration != Vec3(0) || push->impulse != Vec3(0) || push->velocityChange != Vec3(0);

    body.setDamping(DampingFor(rb.drag, dt), DampingFor(rb.angularDrag, dt));
    if (rb.useGravity) {
        // The flag governs whether Bullet's world gives the body its own gravity, so it is kept in
        // step with the value set here.
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(ToBullet(gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    // Sleep wins over wake, and also cancels the pushes applied just above.
    if (sleep == Rigidbody::SleepRequest::Sleep) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        body.clearForces();
        body.setActivationState(ISLAND_SLEEPING);
    } else if (wake) {
        // Bullet does not move a sleeping body, so a push alone would have no effect.
        body.activate(true);
    }
    // Taken before the step because resolving contacts changes the velocity.
    contactVelocity = FromBullet(body.getLinearVelocity());
}

Pose BodyRecord::ReadPose(const Transform& transform) {
    _lastPoseAt = Transform::ChangeCount();
    return WorldPose(transform);
}

void BodyRecord::PostStep() {
    Rigidbody& rb = *rigidbody;
    btRigidBody& body = proxy->body();
    Transform& transform = *rb.transform();
    std::optional<Pose> moved = std::exchange(_moveTarget, std::nullopt);
    if (kinematic()) {
        // Without a requested move the transform leads a kinematic body, so there is nothing to
        // write back.
        if (moved) {
            transform.SetPositionAndRotation(moved->position, moved->rotation);
            _lastPose = ReadPose(transform);
        }
        contactVelocity = FromBullet(body.getLinearVelocity());
        return;
    }
    Pose simulated = proxy->pose();
    // A body at rest leaves its transform untouched, so its change count stays put and the next
    // Sync can return early.
    if (simulated != _simulatedPose || moved) {
        _simulatedPose = simulated;
        transform.SetPositionAndRotation(simulated.position, simulated.rotation);
        // Reading the pose again moves the stamp past this write; otherwise the next Sync would
        // examine it as a possible move by code.
        _lastPose = ReadPose(transform);
    }
    rb._velocity = FromBullet(body.getLinearVelocity());
    rb._angularVelocity = FromBullet(body.getAngularVelocity());
    rb._sleeping = body.getActivationState() == ISLAND_SLEEPING;
}

} // namespace engine
