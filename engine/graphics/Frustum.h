#pragma once
// Frustum: the six planes of what a camera sees, taken from its clip matrix (projection × view,
// OpenGL clip conventions: inside is -w ≤ x, y, z ≤ w). Used to skip drawing what is out of view.
#include <array>

#include <glm/mat4x4.hpp>

#include "engine/graphics/Bounds.h"

namespace engine {

class Frustum {
public:
    /// The frustum of clip = worldToClip × world point.
    explicit Frustum(const glm::mat4& worldToClip);

    /// False only when the box lies wholly outside one of the planes (a box near a corner may be
    /// kept although it is out of view: culling never drops what is visible).
    bool Intersects(const Bounds& box) const;

private:
    std::array<Vec4, 6> _planes;  // xyz: inward normal, w: offset; inside when dot(n, p) + w >= 0
};

} // namespace engine
