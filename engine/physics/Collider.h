#pragma once
// Collider: the base of the shapes that take part in physics (BoxCollider, SphereCollider,
// CapsuleCollider). A collider on an object with no rigid body above it is static: it stays where its
// transform puts it, and follows the transform when code moves it. A collider on an object that has a
// Rigidbody, or below one, belongs to the nearest such body and moves with it.
//
// A trigger (isTrigger) does not push anything; it reports OnTriggerBegin once each time another
// collider starts to overlap it. Solid colliders report OnContactBegin / OnContactStay when at
// least one side has a non-kinematic rigid body. Callbacks go to every component of the collider's
// object and, when the body sits on another object, of the body's object too.
//
// A collider of a static object (GameObject::isStatic) is placed once, with no rigid body: while the
// object stays static its moves and shape changes are not looked at, and it makes no pairs with the
// colliders of other static objects, triggers included.
//
// A collider takes part only while it is enabled and its object is active; templates never do.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Rigidbody;
class PhysicsScene;
struct ColliderRecord;

class Collider : public Component {
public:
    ~Collider() override;

    /// Reports overlaps (OnTriggerBegin) instead of pushing.
    bool isTrigger = false;
    /// Offset of the shape from the object's origin, in the object's local units (scaled with it).
    Vec3 center{0};
    static void Reflect(Fields<Collider>& f) { f("isTrigger", &Collider::isTrigger)("center", &Collider::center); }

    /// The rigid body this collider belongs to: the one on its object or on the nearest ancestor that
    /// has one; nullptr for a static collider. Looked up again only after the hierarchy changed.
    Rigidbody* attachedRigidbody() const;
    /// The shape in world units for an object of this lossy scale (absolute values).
    virtual ColliderShape ScaledShape(Vec3 scale) const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    /// What is wrong with the designer fields ("radius -1 is negative"), or empty when all is well;
    /// logged whenever the shape changes while something is wrong.
    virtual std::string FieldProblem() const { return {}; }

private:
    friend class PhysicsScene;
    PhysicsScene* _scene = nullptr;
    ColliderRecord* _record = nullptr;
    mutable Rigidbody* _body = nullptr;
    mutable uint64_t _bodyVersion = 0;  // the world's hierarchy version _body was found at
};

} // namespace engine
