#pragma once
// ColliderRecord: the simulation's bookkeeping for one registered collider, from OnEnable to
// OnDisable. Internal to engine/physics.
#include <cstdint>
#include <memory>

#include "engine/physics/PhysicsProxy.h"

namespace engine {

class Collider;
class BodyRecord;

struct ColliderRecord {
    explicit ColliderRecord(Collider* c) : collider(c) {}

    /// Enabled, active, and its body (if it has one) still taking part.
    bool InSimulation() const;

    Collider* collider;            // nullptr once the collider has left
    uint64_t key = 0;              // renewed each time it enters the simulation afresh; orders contact pairs
    BodyRecord* owner = nullptr;   // the body it belongs to, as of the last sync
    bool placed = false;           // part of a proxy (its own or its body's) as of the last sync
    bool ownProxy = false;         // in a proxy of its own: a static collider or a trigger
    bool settled = false;          // a static object's, in its fixed proxy: not looked at again while so
    ProxyLayout wanted;              // what its own proxy should be, refilled at each sync
    std::unique_ptr<PhysicsProxy> own;
    Pose lastPose;                 // where its own proxy was last put
    uint64_t lastPoseAt = 0;       // the transforms' change count when lastPose was read off its transform (0: it was not)
    ColliderShape checkedShape;    // the shape its fields were last checked for
    bool checked = false;
};

} // namespace engine
