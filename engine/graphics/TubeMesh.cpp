#include "engine/graphics/TubeMesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/graphics/MeshBuilder.h"
#include "engine/motion/Spline.h"

namespace engine {

void BuildTube(const Spline& spline, float radius, int sides, int samplesPerSegment, Mesh& mesh) {
    MeshBuilder builder;
    if (spline.NodeCount() < 2) {
        builder.BuildInto(mesh);
        return;
    }
    sides = std::max(3, sides);
    const int steps = std::max(1, samplesPerSegment) * (spline.NodeCount() - 1);
    const float end = static_cast<float>(spline.NodeCount() - 1);

    std::vector<Vec3> circle;  // the ring's corners across the curve (x, y of the sample's frame)
    for (int side = 0; side < sides; ++side) {
        float angle = 2 * Pi * static_cast<float>(side) / static_cast<float>(sides);
        circle.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius, 0.0f);
    }
    // Each ring's frame is the last one turned by the least rotation that follows the curve's
    // direction (parallel transport): the tube neither twists nor flips where the curve runs
    // along the spline's up vector. The first frame is the first sample's rotation.
    std::vector<std::vector<Vec3>> rings;
    std::vector<Vec3> centres;
    Quat frame(1, 0, 0, 0);
    Vec3 direction(0);
    for (int step = 0; step <= steps; ++step) {
        SplineSample sample = spline.GetSample(std::min(end, end * static_cast<float>(step) / static_cast<float>(steps)));
        if (step == 0) {
            frame = sample.rotation;
            direction = frame * Vec3Forward;
        } else if (glm::length(sample.tangent) > 0.5f) {
            frame = glm::normalize(glm::rotation(direction, sample.tangent) * frame);
            direction = sample.tangent;
        }
        std::vector<Vec3>& ring = rings.emplace_back();
        for (Vec3 corner : circle) ring.push_back(sample.location + frame * corner);
        centres.push_back(sample.location);
    }

    for (int step = 0; step < steps; ++step) {
        float u0 = static_cast<float>(step) / static_cast<float>(steps);
        float u1 = static_cast<float>(step + 1) / static_cast<float>(steps);
        const std::vector<Vec3>& a = rings[static_cast<size_t>(step)];
        const std::vector<Vec3>& b = rings[static_cast<size_t>(step) + 1];
        for (int side = 0; side < sides; ++side) {
            size_t j = static_cast<size_t>(side), k = static_cast<size_t>((side + 1) % sides);
            float v0 = static_cast<float>(side) / static_cast<float>(sides);
            float v1 = static_cast<float>(side + 1) / static_cast<float>(sides);
            builder.AddQuad(a[j], a[k], b[k], b[j], Vec2(u0, v0), Vec2(u0, v1), Vec2(u1, v1), Vec2(u1, v0));
        }
    }
    // The start cap faces back along the curve, the end cap forward.
    const std::vector<Vec3>& first = rings.front();
    const std::vector<Vec3>& last = rings.back();
    for (size_t j = 0; j < first.size(); ++j) {
        size_t k = (j + 1) % first.size();
        builder.AddTriangle(centres.front(), first[k], first[j]);
        builder.AddTriangle(centres.back(), last[j], last[k]);
    }
    builder.BuildInto(mesh);
}

} // namespace engine
