#pragma once
// ContactTracker: after each step, finds the collider pairs that touch (from the dispatcher's contact
// manifolds), tells enter from stay by comparing with the previous step's pairs, and delivers the
// callbacks in key order. Internal to engine/physics.
//
// A trigger pair touches while its shapes overlap; a solid pair while they are closer than
// ContactOffset, so that a body resting on another (which the solver keeps at about zero distance)
// stays in contact.
#include <compare>
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace engine {

class Component;
struct ColliderRecord;

class ContactTracker {
public:
    /// World units within which solid colliders count as touching.
    static constexpr float ContactOffset = 0.01f;

    /// Gathers this step's touching pairs, one contact each (the deepest), ordered by their keys.
    void Collect(btDispatcher& dispatcher);
    /// Delivers OnTriggerBegin, OnContactBegin and OnContactStay to both sides of every pair
    /// gathered, skipping colliders that left the simulation meanwhile; then remembers the pairs.
    void Deliver();

private:
    struct Contact {
        ColliderRecord* a;
        ColliderRecord* b;
        uint64_t keyA;  // keyA < keyB
        uint64_t keyB;
        bool trigger;
        Vec3 point;
        Vec3 normal;  // towards a
        float distance;
        uint32_t sequence;  // order found in, to break ties
    };
    struct PairKey {
        uint64_t a;
        uint64_t b;
        bool trigger;
        auto operator<=>(const PairKey&) const = default;
    };
    /// One side's callbacks: to the components of its collider's object and of its body's object.
    void Notify(const Contact& contact, bool sideA, bool entered);
    static bool BothTakePart(const Contact& contact);

    std::vector<Contact> _contacts;
    std::vector<PairKey> _previous;
    std::vector<PairKey> _current;
    std::vector<Ref<Component>> _recipients;
};

} // namespace engine
