#pragma once
// ColliderShape: what a collider hands to the physics world — its kind and its dimensions in world
// units, the object's scale already applied.
#include "engine/math/Math.h"

namespace engine {

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 halfExtents{0.5f};  // box: half its size along each local axis
    float radius = 0.5f;     // sphere and capsule
    float height = 2.0f;     // capsule: end to end, both caps included
    int axis = 1;            // capsule: the local axis it runs along (0 x, 1 y, 2 z)
    bool operator==(const ColliderShape&) const = default;
};

} // namespace engine
