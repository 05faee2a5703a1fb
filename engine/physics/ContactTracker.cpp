/*
 * Turns Bullet's contact manifolds into callbacks on components. Collect reduces them to the
 * deepest contact of each collider pair, in key order. Deliver compares those pairs with the ones
 * kept from its last run to tell a begin from a stay, and Notify calls the components of one side.
 * Collect must run before Deliver, which empties the list. Callbacks can disable or remove what is
 * being reported, so participation is checked again before each call.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/core/GameObject.h"
#include "engine/physics/BodyRecord.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ContactTracker::Collect(btDispatcher& dispatcher) {
    _contacts.clear();
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const PhysicsProxy* first = PhysicsProxy::Of(manifold->getBody0());
        const PhysicsProxy* second = PhysicsProxy::Of(manifold->getBody1());
        bool trigger = first->isTrigger() || second->isTrigger();
        // Distance is negative when shapes overlap: a trigger needs real overlap, while solid
        // pairs already count within ContactOffset.
        float reach = trigger ? 0.0f : ContactOffset;
        const size_t manifoldBegin = _contacts.size();
        for (int j = 0, m = manifold->getNumContacts(); j < m; ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            if (!(point.getDistance() < reach)) continue;
            ColliderRecord* a = first->PartAt(point.m_index0);
            ColliderRecord* b = second->PartAt(point.m_index1);
            if (!a || !b) continue;
            Vec3 where = 0.5f * (FromBullet(point.getPositionWorldOnA()) + FromBullet(point.getPositionWorldOnB()));
            Vec3 normal = FromBullet(point.m_normalWorldOnB);  // from b towards a
            // The smaller key becomes a, so a pair looks the same whichever order Bullet lists it
            // in. Keys 9 and 4 swap, and the normal flips to keep pointing from b to a.
            if (a->key > b->key) {
                std::swap(a, b);
                normal = -normal;
            }
            Contact contact{a, b, a->key, b->key, trigger, where, normal, point.getDistance(), static_cast<uint32_t>(_contacts.size())};
            // Most manifolds are one collider pair: keep only its deepest point right away.
            auto same = std::find_if(_contacts.begin() + static_cast<std::ptrdiff_t>(manifoldBegin), _contacts.end(),
                                     [&](const Contact& c) { return c.a == a && c.b == b; });
            if (same == _contacts.end()) _contacts.push_back(contact);
            else if (contact.distance < same->distance) *same = contact;
        }
    }
    // Sorting by distance within a pair puts the deepest contact first, which is the one
    // std::unique keeps; this merges pairs spread over several manifolds. The sequence settles
    // equal distances.
    std::sort(_contacts.begin(), _contacts.end(), [](const Contact& x, const Contact& y) {
        return std::tie(x.keyA, x.keyB, x.distance, x.sequence) < std::tie(y.keyA, y.keyB, y.distance, y.sequence);
    });
    auto samePair = [](const Contact& x, const Contact& y) { return x.keyA == y.keyA && x.keyB == y.keyB; };
    _contacts.erase(std::unique(_contacts.begin(), _contacts.end(), samePair), _contacts.end());
}

void ContactTracker::Deliver() {
    _current.clear();
    for (const Contact& contact : _contacts) {
        PairKey key{contact.keyA, contact.keyB, contact.trigger};
        // The binary search relies on _previous being sorted, which holds because keys are added
        // in the order of _contacts.
        bool entered = !std::binary_search(_previous.begin(), _previous.end(), key);
        if (!contact.trigger || entered) {
            Notify(contact, true, entered);
            Notify(contact, false, entered);
        }
        // A pair broken up by its own callbacks is not remembered, so it would count as entered if
        // met again.
        if (BothTakePart(contact)) _current.push_back(key);
    }
    _previous.swap(_current);
    _contacts.clear();
}

bool ContactTracker::BothTakePart(const Contact& contact) { return contact.a->InSimulation() && contact.b->InSimulation(); }

void ContactTracker::Notify(const Contact& contact, bool sideA, bool entered) {
    // Side A's callbacks may have ended the pair, in which case side B is not told.
    if (!BothTakePart(contact)) return;
    const ColliderRecord& self = sideA ? *contact.a : *contact.b;
    const ColliderRecord& other = sideA ? *contact.b : *contact.a;
    GameObject* object = self.collider->gameObject();
    GameObject* bodyObject = self.owner ? self.owner->rigidbody->gameObject() : object;
    // The recipients are gathered before any call, since a callback may change the component
    // lists; a Ref whose component has gone is skipped below.
    _recipients.clear();
    auto gather = [this](const GameObject* go) {
        for (const auto& component : go->components()) _recipients.emplace_back(component.get());
    };
    gather(object);
    if (bodyObject != object) gather(bodyObject);

    Collision collision;
    if (!contact.trigger) {
        collision.collider = other.collider;
        collision.rigidbody = other.owner ? other.owner->rigidbody : nullptr;
        collision.gameObject = other.collider->gameObject();
        collision.point = contact.point;
        collision.normal = sideA ? contact.normal : -contact.normal;
        // A static side counts as velocity 0: falling at (0, -5, 0) onto static ground gives a
        // relative velocity of (0, 5, 0).
        Vec3 selfVelocity = self.owner ? self.owner->contactVelocity : Vec3(0);
        Vec3 otherVelocity = other.owner ? other.owner->contactVelocity : Vec3(0);
        collision.relativeVelocity = otherVelocity - selfVelocity;
    }
    Collider* otherCollider = other.collider;
    for (const Ref<Component>& recipient : _recipients) {
        // If a callback takes either collider out, the remaining recipients hear nothing; a
        // recipient that is merely disabled itself is passed over.
        if (!BothTakePart(contact)) return;
        Component* component = recipient.Get();
        if (!component || !component->IsActiveAndEnabled()) continue;
        if (contact.trigger) component->OnTriggerBegin(otherCollider);
        else if (entered) component->OnContactBegin(collision);
        else component->OnContactStay(collision);
    }
}

} // namespace engine
