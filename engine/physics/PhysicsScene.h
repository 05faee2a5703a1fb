#pragma once
// PhysicsScene: the Bullet world behind a PhysicsWorld, the records of the colliders and rigid bodies
// that take part, and the step: bring the simulation up to date with the components (shapes, layers,
// kinds, poses moved by code), step Bullet once, write the results back, deliver the contacts.
// Internal to engine/physics.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/physics/BodyRecord.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    /// A collider or body enters the simulation (OnEnable) or leaves it at once (OnDisable).
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    Vec3 gravity() const { return _gravity; }
    void SetGravity(Vec3 gravity);
    /// Throws ArgumentError for a layer outside 0..31.
    void SetLayersCollide(int a, int b, bool collide);
    const LayerMatrix& layers() const { return _layers; }

    /// Advances by dt seconds and delivers the callbacks.
    void Step(float dt);
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, bool hitTriggers);
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers);

private:
    /// Lets Bullet pair only proxies that may touch.
    struct PairFilter final : btOverlapFilterCallback {
        explicit PairFilter(const LayerMatrix& l) : layers(l) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
        const LayerMatrix& layers;
    };

    /// Frees the records of colliders and bodies that left (only between steps: contacts point at them).
    void FreeLeavers();
    /// Decides for every collider whether it takes part, in which proxy, with which shape and pose.
    void SyncColliders();
    /// Logs what is wrong with a collider's fields, once per shape it takes.
    void CheckFields(ColliderRecord& record, const ColliderShape& shape);
    void SyncBodies();
    /// Builds, moves or drops the proxies of static colliders and triggers.
    void SyncOwnProxies();
    /// Where a collider's own proxy belongs now: with its body, or where its transform is.
    Pose OwnProxyPose(ColliderRecord& record);
    /// Brings everything up to date for a query.
    void SyncForQuery();

    Vec3 _gravity{0, -9.81f, 0};
    LayerMatrix _layers;
    uint32_t _filterGeneration = 0;
    uint64_t _nextKey = 1;

    btDefaultCollisionConfiguration _configuration;
    btCollisionDispatcher _dispatcher{&_configuration};
    btDbvtBroadphase _broadphase;
    btSequentialImpulseConstraintSolver _solver;
    btDiscreteDynamicsWorld _dynamics{&_dispatcher, &_broadphase, &_solver, &_configuration};
    PairFilter _filter{_layers};

    // Declared after the Bullet world: their proxies leave it before it goes.
    std::vector<std::unique_ptr<BodyRecord>> _bodies;        // in the order they entered
    std::vector<std::unique_ptr<ColliderRecord>> _colliders;  // in the order they entered
    ContactTracker _contacts;
};

} // namespace engine
