#pragma once
// RaycastHit: the nearest collider a ray meets.
#include "engine/math/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;  // the collider hit
    Vec3 point{0};                 // world point of the hit
    Vec3 normal{0};                // unit surface normal at the hit, facing the ray's origin side
    float distance = 0;            // from the ray's origin to the point, in world units
};

} // namespace engine
