/*
 * Enters the collider in its world's physics scene while enabled, takes it out on disabling or
 * destruction, and finds its body by climbing the hierarchy.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/physics/PhysicsScene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (_scene) _scene->Remove(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    const uint64_t version = gameObject()->world().hierarchyVersion();
    // A null result is cached too, so a static collider does not climb again at every call.
    if (version == _bodyVersion) return _body;
    _body = nullptr;
    for (const Transform* t = transform(); t && !_body; t = t->parent()) _body = t->gameObject()->GetComponent<Rigidbody>();
    _bodyVersion = version;
    return _body;
}

void Collider::OnEnable() {
    gameObject()->world().system<PhysicsWorld>().scene().Add(*this);
}

void Collider::OnDisable() {
    if (_scene) _scene->Remove(*this);
}

} // namespace engine
