/*
 * Turns a layout into one Bullet rigid body and decides which pairs of such bodies may touch. The
 * constructor makes the shapes, wraps them in a compound unless a single unposed one will do, and
 * adds the body to the world; the destructor takes it out before the members owning body and
 * shapes are freed. The body's user pointer leads back to the proxy, which is how a contact or a
 * hit finds its collider.
 */
#include "engine/physics/PhysicsProxy.h"

#include <algorithm>

#include "engine/physics/LayerMatrix.h"

namespace engine {

namespace {

constexpr float SmallestExtent = 1e-4f;  // world units; keeps shapes scaled to nothing well formed
constexpr float BoxMargin = 0.04f;       // Bullet's usual margin, made smaller for small boxes
constexpr float SleepingSpeed = 0.1f;    // units/s (and radians/s) below which a body may fall asleep

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        Vec3 half = glm::max(shape.halfExtents, Vec3(SmallestExtent));
        auto box = std::make_unique<btBoxShape>(ToBullet(half));
        // A margin of a fifth of the smallest half extent keeps thin boxes from being mostly
        // margin: a half extent of 0.1 gives 0.02, while 0.5 would give 0.1 and is held at 0.04.
        box->setMargin(std::min(BoxMargin, 0.2f * std::min({half.x, half.y, half.z})));
        return box;
    }
    case ColliderShape::Kind::Sphere:
        return std::make_unique<btSphereShape>(std::max(shape.radius, SmallestExtent));
    case ColliderShape::Kind::Capsule: {
        float radius = std::max(shape.radius, SmallestExtent);
        // The height includes both caps: height 2 with radius 0.5 leaves a cylinder of 1. A height
        // below the diameter leaves 0, which is a sphere.
        float cylinder = std::max(shape.height - 2 * radius, 0.0f);
        if (shape.axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (shape.axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    }
    return nullptr;
}

} // namespace

PhysicsProxy::PhysicsProxy(btDiscreteDynamicsWorld& world, const ProxyLayout& layout, const Pose& pose)
    : _world(world), _layout(layout) {
    btCollisionShape* shape = nullptr;
    if (layout.parts.size() == 1 && layout.parts[0].pose == Pose{}) {
        _shapes.push_back(MakeShape(layout.parts[0].shape));
        shape = _shapes.back().get();
    } else {
        _compound = std::make_unique<btCompoundShape>(true, static_cast<int>(layout.parts.size()));
        for (const ProxyPart& part : layout.parts) {
            _shapes.push_back(MakeShape(part.shape));
            _compound->addChildShape(ToBullet(part.pose), _shapes.back().get());
        }
        shape = _compound.get();
    }
    bool dynamic = layout.kind == ProxyKind::Dynamic;
    btVector3 inertia(0, 0, 0);
    if (dynamic) shape->calculateLocalInertia(layout.mass, inertia);
    // A mass of 0 makes Bullet treat the body as static. There is no motion state, so poses are
    // set and read on the body directly.
    btRigidBody::btRigidBodyConstructionInfo info(dynamic ? layout.mass : 0, nullptr, shape, inertia);
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    btTransform start = ToBullet(pose);
    _body->setWorldTransform(start);
    _body->setInterpolationWorldTransform(start);
    // Bullet marked the massless body static; kinematic and trigger bodies must lose that flag
    // when they gain the kinematic one.
    int flags = _body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
    switch (layout.kind) {
    case ProxyKind::Dynamic: _body->setSleepingThresholds(SleepingSpeed, SleepingSpeed); break;
    case ProxyKind::Kinematic:
        _body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        _body->setActivationState(DISABLE_DEACTIVATION);
        break;
    case ProxyKind::Trigger:
        _body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        _body->setActivationState(DISABLE_DEACTIVATION);
        break;
    case ProxyKind::Static: break;
    }
    // Comes last because the pair filter may run during this call and reads the user pointer and
    // the layout.
    _world.addRigidBody(_body.get());
}

PhysicsProxy::~PhysicsProxy() { _world.removeRigidBody(_body.get()); }

ColliderRecord* PhysicsProxy::PartAt(int index) const {
    if (_layout.parts.empty()) return nullptr;
    // A body with a lone shape reports no child index, so -1 means part 0.
    if (index < 0 || index >= static_cast<int>(_layout.parts.size())) index = 0;
    return _layout.parts[static_cast<size_t>(index)].record;
}

PhysicsProxy* PhysicsProxy::Of(const btCollisionObject* object) {
    return object ? static_cast<PhysicsProxy*>(object->getUserPointer()) : nullptr;
}

void PhysicsProxy::Teleport(const Pose& pose) {
    btTransform t = ToBullet(pose);
    _body->setWorldTransform(t);
    // With both transforms equal, Bullet finds no movement between them to turn into a velocity.
    _body->setInterpolationWorldTransform(t);
    if (_layout.kind == ProxyKind::Dynamic) _body->activate(true);
}

void PhysicsProxy::MoveTo(const Pose& pose) { _body->setWorldTransform(ToBullet(pose)); }

bool PhysicsProxy::MayTouch(const PhysicsProxy& a, const PhysicsProxy& b, const LayerMatrix& layers) {
    const ProxyLayout& p = a._layout;
    const ProxyLayout& q = b._layout;
    // Two proxies without an owner are not taken for parts of the same body.
    if (p.owner && p.owner == q.owner) return false;
    if (!p.detectCollisions || !q.detectCollisions) return false;
    if (!layers.Collides(p.layer, q.layer)) return false;
    if (p.fixed && q.fixed) return false;
    if (a.isTrigger() || b.isTrigger()) return true;
    // Without a trigger, one side must be dynamic: kinematic and static proxies never pair with
    // each other.
    return p.kind == ProxyKind::Dynamic || q.kind == ProxyKind::Dynamic;
}

} // namespace engine
