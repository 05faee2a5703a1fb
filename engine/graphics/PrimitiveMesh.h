#pragma once
// Primitive meshes, flat-shaded and low-poly, centred on the origin and filling a box of `size`
// (units along x, y, z):
//   Box       the box itself;
//   Sphere    an ellipsoid touching the box's faces, `segments` faces around and segments / 2 bands
//             from pole to pole (at least 3 around, 2 bands);
//   Cylinder  upright along +Y, size.y tall, elliptic with diameters size.x and size.z, `segments`
//             sides, closed at both ends;
//   Capsule   a cylinder with round ends: size.y tall in all, end caps of height
//             min(size.x, size.z) / 2 (at most half the height), `segments` sides;
//   Plane     a flat size.x × size.z rectangle at y = 0 facing +Y (size.y is ignored).
// Texture coordinates run 0 → 1 over each box face and the plane, and around and up the round ones.
#include <memory>

#include "engine/graphics/Mesh.h"

namespace engine {

enum class PrimitiveKind { Box, Sphere, Cylinder, Capsule, Plane };

template <class E>
struct EnumNames;
inline constexpr const char* kPrimitiveKindNames[] = {"Box", "Sphere", "Cylinder", "Capsule", "Plane"};
/// The names data files use for the values.
template <>
struct EnumNames<PrimitiveKind> {
    static inline const char* const* names = kPrimitiveKindNames;
    static constexpr int count = 5;
};

/// A new primitive mesh (see the header comment for each kind).
Mesh MakePrimitive(PrimitiveKind kind, Vec3 size, int segments);
/// The same mesh, shared by everyone who asks for the same kind, size and segments while any of
/// them still holds it.
std::shared_ptr<const Mesh> SharedPrimitive(PrimitiveKind kind, Vec3 size, int segments);

} // namespace engine
