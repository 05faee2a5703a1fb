#pragma once
// Collision: what OnContactBegin / OnContactStay tell a component about one touching pair, seen
// from its own side.
#include "engine/math/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's rigid body; nullptr when it is static
    GameObject* gameObject = nullptr;  // the other collider's object
    Vec3 point{0};                     // world point where the two touch (the deepest contact)
    Vec3 normal{0};                    // unit world direction from the other collider towards this one
    Vec3 relativeVelocity{0};          // the other side's velocity minus this side's as the step began (units/s)
};

} // namespace engine
