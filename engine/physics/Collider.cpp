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
    for (const Transform* t = transform(); t; t = t->parent())
        if (Rigidbody* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

void Collider::OnEnable() {
    gameObject()->world().system<PhysicsWorld>().scene().Add(*this);
}

void Collider::OnDisable() {
    if (_scene) _scene->Remove(*this);
}

} // namespace engine
