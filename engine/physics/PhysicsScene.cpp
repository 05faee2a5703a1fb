/*
 * Runs the step and the ray and overlap queries on a Bullet world kept in line with the
 * components. Components are registered through records; each sync assigns every collider to its
 * body's proxy or to one of its own, then builds, moves or drops the proxies. The order matters:
 * colliders fill the part lists that bodies build from, and a trigger on a body takes its pose
 * from that body's proxy. Queries sync in the same way but do not advance the simulation.
 */
#include "engine/physics/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float FarthestRay = 1e6f;  // world units; rays asked to reach further stop here

// A layer outside 0..31 has no bit in the mask, so only a mask with every bit set sees it. Layer 3
// passes mask 8, since 8 >> 3 is 1.
bool InMask(int layer, unsigned mask) { return LayerMatrix::Valid(layer) ? ((mask >> layer) & 1u) != 0 : mask == ~0u; }

/// Whether a query with these settings sees a proxy.
bool QuerySees(const btBroadphaseProxy* handle, unsigned layerMask, bool hitTriggers) {
    const PhysicsProxy* proxy = PhysicsProxy::Of(static_cast<const btCollisionObject*>(handle->m_clientObject));
    if (!proxy || !proxy->layout().detectCollisions) return false;
    return (hitTriggers || !proxy->isTrigger()) && InMask(proxy->layout().layer, layerMask);
}

/// The closest hit of a ray, with the child shape it hit.
struct ClosestRay final : btCollisionWorld::ClosestRayResultCallback {
    ClosestRay(const btVector3& from, const btVector3& to, unsigned mask, bool triggers)
        : ClosestRayResultCallback(from, to), layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* handle) const override { return QuerySees(handle, layerMask, hitTriggers); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in the triangle index; a lone shape
        // comes without shape info. Each nearer hit overwrites the index, so it stays in step with
        // the hit kept by the base class.
        childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    unsigned layerMask;
    bool hitTriggers;
    int childIndex = -1;
};

/// Every collider a probe overlaps.
struct Overlaps final : btCollisionWorld::ContactResultCallback {
    Overlaps(const btCollisionObject& p, unsigned mask, bool triggers) : probe(p), layerMask(mask), hitTriggers(triggers) {}
    bool needsCollision(btBroadphaseProxy* handle) const override { return QuerySees(handle, layerMask, hitTriggers); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int index0,
                             const btCollisionObjectWrapper* second, int, int index1) override {
        // Bullet also reports points that are merely close; only a negative distance is an
        // overlap.
        if (!(point.getDistance() < 0)) return 0;
        // The probe can be on either side, and the child index must be taken from the other one.
        bool probeFirst = first->getCollisionObject() == &probe;
        const PhysicsProxy* proxy = PhysicsProxy::Of((probeFirst ? second : first)->getCollisionObject());
        if (ColliderRecord* record = proxy ? proxy->PartAt(probeFirst ? index1 : index0) : nullptr) found.push_back(record);
        return 0;
    }
    const btCollisionObject& probe;
    unsigned layerMask;
    bool hitTriggers;
    std::vector<ColliderRecord*> found;
};

} // namespace

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    const PhysicsProxy* p = PhysicsProxy::Of(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PhysicsProxy* q = PhysicsProxy::Of(static_cast<const btCollisionObject*>(b->m_clientObject));
    return p && q && PhysicsProxy::MayTouch(*p, *q, layers);
}

PhysicsScene::PhysicsScene() {
    _dynamics.setGravity(ToBullet(_gravity));
    // Set while the world is empty, so no pair forms unfiltered.
    _dynamics.getPairCache()->setOverlapFilterCallback(&_filter);
}

PhysicsScene::~PhysicsScene() {
    // Components may outlive the scene, so their links to it are cut before the records go.
    for (auto& record : _colliders)
        if (Collider* c = record->collider) {
            c->_record = nullptr;
            c->_scene = nullptr;
        }
    for (auto& record : _bodies)
        if (Rigidbody* rb = record->rigidbody) {
            rb->_record = nullptr;
            rb->_scene = nullptr;
        }
    _colliders.clear();
    _bodies.clear();
}

// ---- membership -----------------------------------------------------------------------------------

void PhysicsScene::Add(Collider& collider) {
    if (collider._record) return;
    _colliders.push_back(std::make_unique<ColliderRecord>(&collider));
    collider._record = _colliders.back().get();
    collider._scene = this;
}

void PhysicsScene::Remove(Collider& collider) {
    // The record stays, with a null collider, until FreeLeavers, because gathered contacts may
    // still point at it. Its own proxy goes at once; a part of a body's shape drops out of the
    // wanted parts at the next sync. A second call finds no record and does nothing.
    ColliderRecord* record = std::exchange(collider._record, nullptr);
    if (!record) return;
    record->collider = nullptr;
    record->own.reset();
}

void PhysicsScene::Add(Rigidbody& body) {
    if (body._record) return;
    _bodies.push_back(std::make_unique<BodyRecord>(&body));
    body._record = _bodies.back().get();
    body._scene = this;
}

void PhysicsScene::Remove(Rigidbody& body) {
    BodyRecord* record = std::exchange(body._record, nullptr);
    if (!record) return;
    record->rigidbody = nullptr;
    record->proxy.reset();
}

void PhysicsScene::SetGravity(Vec3 gravity) {
    _gravity = gravity;
    _dynamics.setGravity(ToBullet(gravity));
}

void PhysicsScene::SetLayersCollide(int a, int b, bool collide) {
    _layers.Set(a, b, collide);
    // The generation is part of the layouts, so raising it makes proxies differ from what is
    // wanted and be built again, which makes Bullet filter their pairs anew. A settled collider
    // keeps its proxy, but it can only pair with proxies that are not fixed. If Set throws,
    // nothing is raised.
    ++_filterGeneration;
}

// ---- the step -------------------------------------------------------------------------------------

void PhysicsScene::Step(float dt) {
    FreeLeavers();
    SyncColliders();
    SyncBodies();
    // Runs before the own proxies are synced, so triggers on bodies follow the pose their body's
    // proxy has after this loop.
    for (auto& body : _bodies)
        if (body->live) body->PreStep(dt, _gravity);
    SyncOwnProxies();
    // With 0 substeps Bullet takes exactly one step of length dt, without saving up or
    // interpolating time.
    _dynamics.stepSimulation(dt, 0);
    for (auto& body : _bodies)
        if (body->live) body->PostStep();
    _contacts.Collect(_dispatcher);
    // Callbacks come last: they may change or remove components, and the bodies have finished with
    // the step by then.
    _contacts.Deliver();
}

void PhysicsScene::FreeLeavers() {
    std::erase_if(_colliders, [](const auto& record) { return !record->collider; });
    // Links to departed bodies are cut before those records are freed, or they would dangle.
    // Clearing placed gives the collider a new key at the next sync; otherwise one left without a
    // body would compare null with null and keep its old key.
    for (auto& record : _colliders)
        if (record->owner && !record->owner->rigidbody) {
            record->owner = nullptr;
            record->placed = false;
        }
    std::erase_if(_bodies, [](const auto& record) { return !record->rigidbody; });
}

void PhysicsScene::SyncColliders() {
    // Settled before the colliders are visited, since a collider takes part only if its body is
    // live, and the part lists are filled from empty on each sync.
    for (auto& body : _bodies) {
        body->live = body->rigidbody && body->rigidbody->IsActiveAndEnabled();
        body->wanted.parts.clear();
    }
    for (auto& entry : _colliders) {
        ColliderRecord& record = *entry;
        const Collider* collider = record.collider;
        // A settled collider has a finished proxy on a static object. Its shape, layer and pose
        // are not read again until it is disabled or its object stops being static.
        if (record.settled) {
            if (collider && collider->gameObject()->isStatic() && collider->IsActiveAndEnabled()) continue;
            record.settled = false;
        }
        BodyRecord* owner = nullptr;
        bool in = collider && collider->IsActiveAndEnabled();
        if (in)
            if (Rigidbody* rb = collider->attachedRigidbody()) {
                // A collider whose body is not live stays out altogether; it does not turn into a
                // static one.
                owner = rb->_record;
                in = owner && owner->live;
            }
        if (!in) {
            record.placed = false;
            record.ownProxy = false;
            continue;
        }
        // Entering, or changing body, gives a new and higher key, so sorting by key gives the
        // order of entry.
        if (!record.placed || owner != record.owner) record.key = _nextKey++;
        record.placed = true;
        record.owner = owner;

        const Transform& transform = *collider->transform();
        const Transform& origin = owner ? *owner->rigidbody->transform() : transform;
        // A pose has no scale, so the shape is scaled here and the offset inside PoseInAncestor.
        // Without a body the part is posed relative to the collider's own transform.
        ProxyPart part{&record, collider->ScaledShape(AbsoluteScale(transform)), PoseInAncestor(transform, collider->center, origin)};
        if (!record.checked || part.shape != record.checkedShape) CheckFields(record, part.shape);
        // A trigger on a body needs its own proxy because the flag that turns off contact response
        // applies to a whole Bullet body.
        record.ownProxy = !owner || collider->isTrigger;
        if (!record.ownProxy) {
            owner->wanted.parts.push_back(part);
            continue;
        }
        ProxyLayout& layout = record.wanted;
        layout.kind = collider->isTrigger ? ProxyKind::Trigger : ProxyKind::Static;
        layout.owner = owner;
        layout.layer = transform.gameObject()->layer;
        layout.detectCollisions = !owner || owner->rigidbody->detectCollisions;
        // A collider attached to a body can move with it, so it is never fixed, even on a static
        // object.
        layout.fixed = !owner && transform.gameObject()->isStatic();
        layout.filterGeneration = _filterGeneration;
        layout.parts.clear();
        layout.parts.push_back(part);
    }
}

void PhysicsScene::CheckFields(ColliderRecord& record, const ColliderShape& shape) {
    record.checked = true;
    record.checkedShape = shape;
    std::string problem = record.collider->FieldProblem();
    if (!problem.empty()) Log::Error("{} on '{}': {}", ComponentRegistry::Instance().TypeName(*record.collider), record.collider->gameObject()->name, problem);
}

void PhysicsScene::SyncBodies() {
    for (auto& body : _bodies) {
        if (!body->live) {
            body->proxy.reset();
            continue;
        }
        body->FillLayout(_filterGeneration);
        body->Sync(_dynamics);
    }
}

void PhysicsScene::SyncOwnProxies() {
    for (auto& entry : _colliders) {
        ColliderRecord& record = *entry;
        if (record.settled) continue;
        if (!record.placed || !record.ownProxy) {
            record.own.reset();
            continue;
        }
        Pose pose = OwnProxyPose(record);
        if (!record.own || record.own->layout() != record.wanted) {
            // The old proxy is destroyed first; assigning directly would have both bodies in the
            // world while the new one is built.
            record.own.reset();
            record.own = std::make_unique<PhysicsProxy>(_dynamics, record.wanted, pose);
            record.lastPose = pose;
            // From here on both syncs skip a fixed collider.
            record.settled = record.wanted.fixed;
            continue;
        }
        // The comparison is exact, so an unmoved proxy is left alone.
        if (pose == record.lastPose) continue;
        record.lastPose = pose;
        // A trigger is moved as a kinematic body, with a velocity; a static collider jumps without
        // one.
        if (record.wanted.kind == ProxyKind::Trigger) record.own->MoveTo(pose);
        else record.own->Teleport(pose);
    }
}

Pose PhysicsScene::OwnProxyPose(ColliderRecord& record) {
    if (record.owner) {
        // The pose now comes from the body, so no transform reading remains to be reused; 0 stands
        // for that. The owner's proxy must exist, which is why SyncBodies runs first.
        record.lastPoseAt = 0;
        return record.owner->proxy->pose();
    }
    // The last pose was read off this transform, and nothing on its way up changed since.
    const Transform& transform = *record.collider->transform();
    // With a reading taken at count 7, a transform last changed at 5 reuses the pose and one
    // changed at 9 is read again.
    if (record.lastPoseAt != 0 && transform.ChangedAt() <= record.lastPoseAt) return record.lastPose;
    record.lastPoseAt = Transform::ChangeCount();
    return WorldPose(transform);
}

// ---- queries --------------------------------------------------------------------------------------

void PhysicsScene::SyncForQuery() {
    // Records of leavers are not freed here: a query made inside a callback runs while contacts
    // still point at them.
    SyncColliders();
    SyncBodies();
    SyncOwnProxies();
    // Moving a proxy sets only its transform, so its bounding box would be out of date until the
    // next step.
    _dynamics.updateAabbs();
}

std::optional<RaycastHit> PhysicsScene::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, bool hitTriggers) {
    float length = glm::length(direction);
    // Written as negations so that NaN is turned away along with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) return std::nullopt;
    // The default distance is infinite, which would give the ray no usable end point.
    float reach = std::min(maxDistance, FarthestRay);
    SyncForQuery();
    btVector3 from = ToBullet(origin);
    // Direction (0, 0, 2) with a reach of 10 ends 10 units along z; a hit at fraction 0.25 is then
    // reported at distance 2.5.
    btVector3 to = ToBullet(origin + direction / length * reach);
    ClosestRay ray(from, to, layerMask, hitTriggers);
    _dynamics.rayTest(from, to, ray);
    if (!ray.hasHit()) return std::nullopt;
    const ColliderRecord* record = PhysicsProxy::Of(ray.m_collisionObject)->PartAt(ray.childIndex);
    if (!record) return std::nullopt;
    return RaycastHit{record->collider, FromBullet(ray.m_hitPointWorld), glm::normalize(FromBullet(ray.m_hitNormalWorld)),
                      ray.m_closestHitFraction * reach};
}

std::vector<Collider*> PhysicsScene::OverlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers) {
    if (!(radius > 0)) return {};
    SyncForQuery();
    btSphereShape shape(radius);
    // The probe is never added to the world, so it can live on the stack and takes no part in the
    // simulation.
    btCollisionObject probe;
    probe.setCollisionShape(&shape);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
    Overlaps overlaps(probe, layerMask, hitTriggers);
    _dynamics.contactTest(&probe, overlaps);
    // A collider is found once per contact point. Sorting by key puts its repeats side by side for
    // unique to drop, and gives the order of entry.
    std::sort(overlaps.found.begin(), overlaps.found.end(), [](const ColliderRecord* x, const ColliderRecord* y) { return x->key < y->key; });
    overlaps.found.erase(std::unique(overlaps.found.begin(), overlaps.found.end()), overlaps.found.end());
    std::vector<Collider*> colliders;
    for (const ColliderRecord* record : overlaps.found) colliders.push_back(record->collider);
    return colliders;
}

} // namespace engine
