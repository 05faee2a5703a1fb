/*
 * Forwards calls to the PhysicsScene it owns, turning ignore flags into the scene's collide flags
 * and dropping steps whose length is not positive.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsScene.h"

namespace engine {

PhysicsWorld::PhysicsWorld() : _scene(std::make_unique<PhysicsScene>()) {}

// Defined here because unique_ptr needs the complete PhysicsScene to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec3 PhysicsWorld::gravity() const { return _scene->gravity(); }
void PhysicsWorld::SetGravity(Vec3 gravity) { _scene->SetGravity(gravity); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { _scene->SetLayersCollide(a, b, !ignore); }

// Gives false for a layer outside 0..31, whereas setting one throws.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const { return !_scene->layers().Collides(a, b); }

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask, bool hitTriggers) {
    return _scene->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 center, float radius, unsigned layerMask, bool hitTriggers) {
    return _scene->OverlapSphere(center, radius, layerMask, hitTriggers);
}

void PhysicsWorld::FixedStep(float dt) {
    if (dt > 0) _scene->Step(dt);
}

} // namespace engine
