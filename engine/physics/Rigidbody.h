#pragma once
// Rigidbody: puts its object under physics. A dynamic body (the default) falls under gravity, is
// pushed by forces and contacts, and writes its pose into its Transform after every physics step; its
// colliders (on its object and on descendants that have no nearer body) move with it as one shape.
// A kinematic body is moved only by code — by its transform, or by MovePosition / MoveRotation — and
// pushes dynamic bodies without being pushed. Moving a dynamic body's transform by code teleports it.
//
// Every field may be changed at any time; the change takes effect at the next physics step (a body
// that turns dynamic starts from its current pose with its stored velocity). Forces added between
// steps act during the next step. A disabled body takes its colliders out of the simulation with it.
#include <optional>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace engine {

class PhysicsScene;
class BodyRecord;

/// How AddForce / AddTorque apply their vector.
enum class ForceMode {
    Force,           // newtons (newton-metres), acting over the next step: Δv = F / m · dt
    Acceleration,    // units/s² acting over the next step, whatever the mass: Δv = a · dt
    Impulse,         // newton-seconds, at once: Δv = J / m (angular: through the inertia)
    VelocityChange,  // units/s (radians/s), at once, whatever the mass
};

class Rigidbody final : public Component {
public:
    ~Rigidbody() override;

    /// Mass in kilograms; must be positive.
    float mass = 1;
    /// Linear drag: each step the velocity is multiplied by 1 / (1 + drag · dt).
    float drag = 0;
    /// Angular drag, applied to the angular velocity in the same way.
    float angularDrag = 0.05f;
    bool useGravity = true;
    /// Moved by code only; not pushed by forces, gravity or contacts.
    bool isKinematic = false;
    /// False: the body and its colliders touch nothing (no contacts, no triggers), but still move.
    bool detectCollisions = true;
    static void Reflect(Fields<Rigidbody>& f) {
        f("mass", &Rigidbody::mass)("drag", &Rigidbody::drag)("angularDrag", &Rigidbody::angularDrag)(
            "useGravity", &Rigidbody::useGravity)("isKinematic", &Rigidbody::isKinematic)(
            "detectCollisions", &Rigidbody::detectCollisions);
    }

    /// Linear velocity in world units per second.
    Vec3 velocity() const { return _velocity; }
    void SetVelocity(Vec3 velocity);
    /// Angular velocity in radians per second about world axes.
    Vec3 angularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(Vec3 angularVelocity);
    /// Pushes the body through its centre (its object's origin); ignored while kinematic.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    /// Turns the body about world axes; ignored while kinematic.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    /// Puts the body to sleep: it stops moving until something wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return _sleeping; }
    /// Moves the body to a world position during the next step (kinematic bodies sweep there,
    /// pushing what is in the way; dynamic ones are teleported).
    void MovePosition(Vec3 position);
    /// Turns the body to a world rotation during the next step, as MovePosition.
    void MoveRotation(Quat rotation);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsScene;
    friend class BodyRecord;

    /// What AddForce or AddTorque asked for since the last step, by mode.
    struct Push {
        Vec3 force{0};
        Vec3 acceleration{0};
        Vec3 impulse{0};
        Vec3 velocityChange{0};
        void Add(Vec3 v, ForceMode mode);
    };
    enum class SleepRequest { None, Sleep, Wake };

    PhysicsScene* _scene = nullptr;
    BodyRecord* _record = nullptr;
    Vec3 _velocity{0};
    Vec3 _angularVelocity{0};
    bool _velocityChanged = false;
    bool _sleeping = false;
    SleepRequest _sleepRequest = SleepRequest::None;
    Push _linear;
    Push _angular;
    std::optional<Vec3> _movePosition;
    std::optional<Quat> _moveRotation;
};

} // namespace engine
