#pragma once
// Bounds: an axis-aligned box (minimum and maximum corners), in whatever space its owner says.
#include <span>

#include <glm/mat4x4.hpp>

#include "engine/math/Math.h"

namespace engine {

struct Bounds {
    Vec3 min{0};
    Vec3 max{0};

    /// The smallest box holding every point (a zero box at the origin for no points).
    static Bounds Of(std::span<const Vec3> points);

    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }
    /// Grows the box to hold the point.
    void Encapsulate(Vec3 point);
    /// The axis-aligned box around this box's eight corners taken through matrix.
    Bounds Transformed(const glm::mat4& matrix) const;
};

} // namespace engine
