/*
 * Generates the primitive shapes and shares them between users. SharedPrimitive looks a shape up
 * by its parameters and calls MakePrimitive on a miss. Round shapes are a profile of radius and
 * height, turned about +Y by Lathe; boxes and planes are laid out as quads directly. All of them
 * pass through MeshBuilder, which the profiles rely on to reduce the quads at a pole to triangles.
 */
#include "engine/graphics/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/graphics/MeshBuilder.h"

namespace engine {

namespace {

/// A point of a lathe profile: a fraction of the radius and a height.
struct ProfilePoint {
    // 1 means the full half.x and half.z, 0 a point on the axis.
    float radius;
    // In final units: Lathe does not scale it by half.y.
    float y;
};

/// Turns a profile (bottom to top) about +Y: `sides` faces around, radii `half.x` and `half.z`.
void Lathe(MeshBuilder& builder, const std::vector<ProfilePoint>& profile, Vec3 half, int sides) {
    auto at = [&](size_t ring, int side) {
        // The modulo brings the last side back to angle 0, so the seam's corners match the first
        // ones exactly; the sine of a rounded 2π would be slightly off.
        float angle = 2 * Pi * static_cast<float>(side % sides) / static_cast<float>(sides);
        const ProfilePoint& p = profile[ring];
        return Vec3(std::cos(angle) * p.radius * half.x, p.y, std::sin(angle) * p.radius * half.z);
    };
    // v advances evenly per profile step, not by height: a cylinder has 3 bands, so its wall spans
    // v from 1/3 to 2/3.
    const float bands = static_cast<float>(profile.size() - 1);
    for (size_t ring = 0; ring + 1 < profile.size(); ++ring) {
        float v0 = static_cast<float>(ring) / bands, v1 = static_cast<float>(ring + 1) / bands;
        for (int side = 0; side < sides; ++side) {
            float u0 = static_cast<float>(side) / static_cast<float>(sides);
            float u1 = static_cast<float>(side + 1) / static_cast<float>(sides);
            // Up first and then around gives clockwise corners seen from outside. At a ring of
            // radius 0 two corners coincide and AddQuad makes one triangle.
            builder.AddQuad(at(ring, side), at(ring + 1, side), at(ring + 1, side + 1), at(ring, side + 1),
                            Vec2(u0, v0), Vec2(u0, v1), Vec2(u1, v1), Vec2(u1, v0));
        }
    }
}

void AddBox(MeshBuilder& builder, Vec3 half) {
    // Each face: its normal n and axes t1, t2 with cross(t2, t1) = n, so that the corners
    // -t1-t2, -t1+t2, +t1+t2, +t1-t2 run clockwise seen from outside.
    struct Face {
        Vec3 n, t1, t2;
    };
    const Face faces[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const Face& f : faces) {
        // Multiplying by half scales each axis on its own: for half (1, 2, 3) the +Y face has its
        // centre at (0, 2, 0) and its axes are (1, 0, 0) and (0, 0, 3).
        Vec3 c = f.n * half, t1 = f.t1 * half, t2 = f.t2 * half;
        builder.AddQuad(c - t1 - t2, c - t1 + t2, c + t1 + t2, c + t1 - t2, Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0));
    }
}

std::vector<ProfilePoint> SphereProfile(float halfHeight, int bands) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= bands; ++i) {
        float a = Pi * static_cast<float>(i) / static_cast<float>(bands);
        // The angle runs from the bottom pole to the top one. The poles get an exact 0 because the
        // sine of a rounded π is not quite 0, and the corners there would then differ.
        profile.push_back({i == 0 || i == bands ? 0.0f : std::sin(a), -std::cos(a) * halfHeight});
    }
    return profile;
}

std::vector<ProfilePoint> CapsuleProfile(Vec3 half, int bandsPerCap) {
    // The height of one cap. Limiting it to half.y keeps the caps from overlapping. For half (0.5,
    // 1, 0.5) it is 0.5: the caps cover -1 to -0.5 and 0.5 to 1, with the wall between.
    float cap = std::min(std::min(half.x, half.z), half.y);
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= bandsPerCap; ++i) {  // bottom cap, pole to equator
        float a = 0.5f * Pi * static_cast<float>(i) / static_cast<float>(bandsPerCap);
        profile.push_back({i == 0 ? 0.0f : std::sin(a), -half.y + cap - cap * std::cos(a)});
    }
    // Starts with a second equator ring; the band between the two is the straight wall. When cap
    // equals half.y the rings coincide and the band's quads have no area, so they are dropped.
    for (int i = 0; i <= bandsPerCap; ++i) {  // top cap, equator to pole
        float a = 0.5f * Pi * (1 + static_cast<float>(i) / static_cast<float>(bandsPerCap));
        profile.push_back({i == bandsPerCap ? 0.0f : std::sin(a), half.y - cap - cap * std::cos(a)});
    }
    return profile;
}

} // namespace

Mesh MakePrimitive(PrimitiveKind kind, Vec3 size, int segments) {
    MeshBuilder builder;
    // A negative size builds the same shape as a positive one; without abs it could turn the
    // winding inside out.
    Vec3 half = glm::abs(size) * 0.5f;
    int sides = std::max(3, segments);
    switch (kind) {
    case PrimitiveKind::Box: AddBox(builder, half); break;
    // 12 sides give 6 bands. The minimum of 2 matters for 3 sides, where 3 / 2 is 1 and the
    // profile would be two poles with no surface between them.
    case PrimitiveKind::Sphere: Lathe(builder, SphereProfile(half.y, std::max(2, sides / 2)), half, sides); break;
    // The profile starts and ends on the axis, so the first and last bands form the end discs.
    case PrimitiveKind::Cylinder: Lathe(builder, {{0, -half.y}, {1, -half.y}, {1, half.y}, {0, half.y}}, half, sides); break;
    // 12 sides give 3 bands per cap; with 3 sides the division yields 0, and the profile would
    // divide by it.
    case PrimitiveKind::Capsule: Lathe(builder, CapsuleProfile(half, std::max(1, sides / 4)), half, sides); break;
    case PrimitiveKind::Plane:
        // Faces +Y and lies at height 0; size.y has no effect on it.
        builder.AddQuad(Vec3(-half.x, 0, -half.z), Vec3(-half.x, 0, half.z), Vec3(half.x, 0, half.z), Vec3(half.x, 0, -half.z),
                        Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0));
        break;
    }
    return builder.Build();
}

std::shared_ptr<const Mesh> SharedPrimitive(PrimitiveKind kind, Vec3 size, int segments) {
    using Key = std::tuple<PrimitiveKind, float, float, float, int>;
    // Weak pointers let a mesh go with its last user; the cache alone keeps none alive.
    static std::map<Key, std::weak_ptr<const Mesh>> cache;
    // Boxes and planes ignore segments, so 0 stands in for it and different segment counts still
    // share one mesh.
    Key key{kind, size.x, size.y, size.z, kind == PrimitiveKind::Box || kind == PrimitiveKind::Plane ? 0 : segments};
    if (auto mesh = cache[key].lock()) return mesh;
    // Sweeps out meshes no longer in use, along with the empty entry the lookup above just made;
    // the new mesh's entry is added afterwards.
    std::erase_if(cache, [](const auto& entry) { return entry.second.expired(); });
    auto mesh = std::make_shared<const Mesh>(MakePrimitive(kind, size, segments));
    cache[key] = mesh;
    return mesh;
}

} // namespace engine
