#pragma once
// PhysicsWorld: a world's physics, stepped by the world in each fixed step (after PhysicsUpdate):
// transforms moved by code are copied into the simulation, the simulation advances by the step,
// dynamic bodies' poses are written back into their transforms, and then trigger and collision
// callbacks are delivered in a fixed order (by the order in which the colliders entered the
// simulation). Every world has one, made with it (engine/app/World.h).
//
// The same inputs give the same results bit for bit.
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class PhysicsScene;

class PhysicsWorld final : public WorldSystem {
public:
    /// Layer masks for queries: bit n stands for layer n.
    static constexpr unsigned AllLayers = ~0u;
    /// Layers run from 0 to LayerCount - 1.
    static constexpr int LayerCount = 32;

    PhysicsWorld();
    ~PhysicsWorld() override;

    /// Acceleration of gravity in units/s²; (0, -9.81, 0) unless changed.
    Vec3 gravity() const;
    void SetGravity(Vec3 gravity);
    /// Whether colliders on layers a and b pass through each other (both ways); all layers collide
    /// unless told otherwise. Throws ArgumentError for a layer outside 0..31.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    /// True when layers a and b were told to pass through each other.
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// The nearest collider on the ray from origin along direction (any length but zero) within
    /// maxDistance world units, on a layer in layerMask; triggers count unless hitTriggers is false.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = std::numeric_limits<float>::infinity(),
                                      unsigned layerMask = AllLayers, bool hitTriggers = true);
    /// Every collider overlapping the sphere (world centre and radius), in the order they entered
    /// the simulation.
    std::vector<Collider*> OverlapSphere(Vec3 center, float radius, unsigned layerMask = AllLayers, bool hitTriggers = true);

    /// Advances the simulation by dt seconds and delivers its callbacks.
    void FixedStep(float dt) override;

    /// The simulation behind this world (used by colliders and rigid bodies).
    PhysicsScene& scene() { return *_scene; }

private:
    std::unique_ptr<PhysicsScene> _scene;
};

} // namespace engine
