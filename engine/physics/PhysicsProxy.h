#pragma once
// PhysicsProxy: one Bullet rigid body standing for a Rigidbody (one shape made of its solid
// colliders) or for a single collider of its own (a static collider, or a trigger). Built from a
// ProxyLayout; when the wanted layout changes the proxy is built again. Internal to engine/physics.
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

struct ColliderRecord;
class BodyRecord;
class LayerMatrix;

enum class ProxyKind { Dynamic, Kinematic, Static, Trigger };

/// One collider's shape in a proxy, posed relative to the proxy's origin.
struct ProxyPart {
    ColliderRecord* record = nullptr;
    ColliderShape shape;
    Pose pose;
    bool operator==(const ProxyPart&) const = default;
};

/// Everything a proxy is built from; any difference means building it again.
struct ProxyLayout {
    ProxyKind kind = ProxyKind::Static;
    BodyRecord* owner = nullptr;  // the body the proxy belongs to (its own, or a trigger's body)
    float mass = 0;               // kilograms, dynamic proxies only
    int layer = 0;
    bool detectCollisions = true;
    bool fixed = false;             // a collider of a static object: it never moves
    uint32_t filterGeneration = 0;  // bumped when the layer matrix changes, so pairs are filtered again
    std::vector<ProxyPart> parts;
    bool operator==(const ProxyLayout&) const = default;
};

class PhysicsProxy {
public:
    /// Builds the Bullet body for layout at pose and adds it to world.
    PhysicsProxy(btDiscreteDynamicsWorld& world, const ProxyLayout& layout, const Pose& pose);
    /// Removes the body from the world.
    ~PhysicsProxy();
    PhysicsProxy(const PhysicsProxy&) = delete;
    PhysicsProxy& operator=(const PhysicsProxy&) = delete;

    const ProxyLayout& layout() const { return _layout; }
    btRigidBody& body() { return *_body; }
    const btRigidBody& body() const { return *_body; }
    /// The collider behind a contact or hit on child shape `index` (-1: the only shape).
    ColliderRecord* PartAt(int index) const;
    /// The proxy a Bullet object stands for.
    static PhysicsProxy* Of(const btCollisionObject* object);

    Pose pose() const { return FromBullet(_body->getWorldTransform()); }
    /// Jumps to pose, keeping the velocity (dynamic and static proxies).
    void Teleport(const Pose& pose);
    /// Sets where a kinematic proxy (or trigger) is at the end of the next step; Bullet derives its
    /// velocity from the move.
    void MoveTo(const Pose& pose);

    /// Whether two proxies may touch at all (same body, collision detection, layers, kinds; two
    /// fixed ones never do).
    static bool MayTouch(const PhysicsProxy& a, const PhysicsProxy& b, const LayerMatrix& layers);
    bool isTrigger() const { return _layout.kind == ProxyKind::Trigger; }

private:
    btDiscreteDynamicsWorld& _world;
    ProxyLayout _layout;
    std::vector<std::unique_ptr<btCollisionShape>> _shapes;
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
};

} // namespace engine
