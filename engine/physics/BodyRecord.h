#pragma once
// BodyRecord: the simulation's bookkeeping for one registered Rigidbody, from OnEnable to OnDisable:
// its proxy, and the exchange of poses, velocities and forces with the component around each step.
// Internal to engine/physics.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/physics/PhysicsProxy.h"

namespace engine {

class Rigidbody;
class Transform;

class BodyRecord {
public:
    explicit BodyRecord(Rigidbody* body) : rigidbody(body) {}

    /// Fills the wanted layout (all but its parts) from the rigid body's fields.
    void FillLayout(uint32_t filterGeneration);
    /// Builds the proxy again when the wanted layout changed; otherwise carries over a pose that code
    /// gave the transform since the last step.
    void Sync(btDiscreteDynamicsWorld& world);
    /// Before a step of dt seconds: moves, velocities, forces, drag, gravity and sleep asked for by code.
    void PreStep(float dt, Vec3 gravity);
    /// After a step: the simulated pose into the transform, the velocities into the component.
    void PostStep();

    Rigidbody* rigidbody;           // nullptr once the body has left
    bool live = false;              // enabled and active, as of the last sync
    ProxyLayout wanted;               // the parts are gathered by the scene at each sync
    std::unique_ptr<PhysicsProxy> proxy;
    Vec3 contactVelocity{0};        // as the step began (dynamic) or during it (kinematic), units/s

private:
    bool kinematic() const { return wanted.kind == ProxyKind::Kinematic; }
    /// The transform's world pose, noting when it was read.
    Pose ReadPose(const Transform& transform);
    Pose _lastPose;                 // the transform's world pose the simulation last agreed with
    uint64_t _lastPoseAt = 0;       // the transforms' change count when it was read
    Pose _simulatedPose;            // the proxy's pose when it was last written into the transform
    std::optional<Pose> _moveTarget;
    bool _massReported = false;
};

} // namespace engine
