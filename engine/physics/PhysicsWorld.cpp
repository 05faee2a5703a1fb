#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/physics/PhysicsScene.h"

namespace engine {

namespace {
/// Every PhysicsWorld alive, so that a world's can be found from the world.
std::vector<PhysicsWorld*>& Alive() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}
} // namespace

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* found = Find(world)) return *found;
    auto created = std::shared_ptr<PhysicsWorld>(new PhysicsWorld(world));
    world.AddSystem(created);
    return *created;
}

PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (PhysicsWorld* physics : Alive())
        if (&physics->_world == &world) return physics;
    return nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _scene(std::make_unique<PhysicsScene>()) { Alive().push_back(this); }

PhysicsWorld::~PhysicsWorld() { std::erase(Alive(), this); }

Vec3 PhysicsWorld::gravity() const { return _scene->gravity(); }
void PhysicsWorld::SetGravity(Vec3 gravity) { _scene->SetGravity(gravity); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { _scene->SetLayersCollide(a, b, !ignore); }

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
