#pragma once
// The engine's vector maths and its conventions, kept in one place.
//
// Space: +X right, +Y up, +Z forward (left-handed, as in the usual arcade engines). Angles are in
// degrees everywhere in this interface. glm's rotation matrices already give the numbers we want:
// turning +Z by +90° about +Y gives +X, and turning +Z by +90° about +X gives -Y.
// Euler angles apply Z first, then X, then Y: q = qy * qx * qz.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
/// Colour as linear r, g, b, a in [0, 1].
using Color = glm::vec4;

inline constexpr Vec3 Vec3Zero{0.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3One{1.0f, 1.0f, 1.0f};
inline constexpr Vec3 Vec3Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Vec3Down{0.0f, -1.0f, 0.0f};
inline constexpr Vec3 Vec3Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3Left{-1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Vec3Forward{0.0f, 0.0f, 1.0f};
inline constexpr Vec3 Vec3Back{0.0f, 0.0f, -1.0f};

inline constexpr float Pi = 3.14159265358979323846f;
/// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = Pi / 180.0f;
/// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 180.0f / Pi;

/// Builds a quaternion from its components in x, y, z, w order (glm's own constructor takes w first).
Quat MakeQuat(float x, float y, float z, float w);
/// The identity rotation.
Quat QuatIdentity();

/// Rotation from Euler angles in degrees: z about +Z first, then x about +X, then y about +Y.
Quat Euler(Vec3 degrees);
/// Rotation from Euler angles in degrees (see Euler(Vec3)).
Quat Euler(float x, float y, float z);
/// Euler angles in degrees, each in [0, 360), of a rotation (normalised first); Euler() of the result
/// gives the same rotation. Pitch (x) comes back in [0, 90] or [270, 360); at the poles z is 0.
Vec3 EulerAngles(Quat rotation);
/// Rotation by `degrees` about `axis` (need not be unit length; a zero axis gives identity).
Quat AngleAxis(float degrees, Vec3 axis);
/// Rotation whose local +Z points along `forward` and local +Y is as close to `up` as possible.
/// A zero forward gives identity; a forward parallel to up turns +Z onto it by the shortest arc.
Quat LookRotation(Vec3 forward, Vec3 up = Vec3Up);

/// `v` rotated by `rotation`.
Vec3 Rotate(Quat rotation, Vec3 v);
/// A local point of a transform (position, rotation, scale) in the parent space: scale, rotate, move.
Vec3 TransformPoint(Vec3 position, Quat rotation, Vec3 scale, Vec3 localPoint);
/// The inverse of TransformPoint: a parent-space point in the transform's local space. Axes with a
/// zero scale map to 0.
Vec3 InverseTransformPoint(Vec3 position, Quat rotation, Vec3 scale, Vec3 worldPoint);
/// A local direction in the parent space (rotation only; length kept).
Vec3 TransformDirection(Quat rotation, Vec3 localDirection);
/// A parent-space direction in local space (rotation only; length kept).
Vec3 InverseTransformDirection(Quat rotation, Vec3 worldDirection);

/// Angle in degrees, in [0, 180], of the rotation that takes `a` to `b`.
float Angle(Quat a, Quat b);
/// Turns `from` towards `to` by at most `maxDegrees` (degrees) without overshooting; a negative
/// amount turns away, up to the exact opposite.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);
/// Spherical interpolation along the shortest arc; t is clamped to [0, 1].
Quat Slerp(Quat a, Quat b, float t);
/// Spherical interpolation along the shortest arc; t is not clamped.
Quat SlerpUnclamped(Quat a, Quat b, float t);

/// `current` moved towards `target` by at most `maxDelta`, never past it.
float MoveTowards(float current, float target, float maxDelta);
/// `current` moved in a straight line towards `target` by at most `maxDistance`, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance);
/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// a + (b - a) * t for any t.
float LerpUnclamped(float a, float b, float t);
/// a + (b - a) * t with t clamped to [0, 1].
Vec3 Lerp(Vec3 a, Vec3 b, float t);
/// a + (b - a) * t for any t.
Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t);
/// Shortest signed difference b - a between two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
/// Interpolates angles in degrees the short way round: a + DeltaAngle(a, b) * clamp(t, 0, 1).
float LerpAngle(float a, float b, float t);
/// t wrapped into [0, length), also for negative t; throws ArgumentError unless length > 0.
float Repeat(float t, float length);
/// t clamped to [0, 1].
float Clamp01(float t);
/// Where `value` lies between a and b, as a fraction clamped to [0, 1]; 0 when a == b.
float InverseLerp(float a, float b, float value);
/// Smooth Hermite step 3u² - 2u³ with u = clamp(t, 0, 1).
float SmoothStep01(float t);
/// Whether two floats are equal up to a relative tolerance of 1e-6 (of the larger magnitude), with an
/// absolute floor of 8 times the smallest positive float.
bool Approximately(float a, float b);
/// Angle in degrees brought down to at most 180: fmod(a, 360) (sign of a kept), less 360 if above 180.
float WrapAngle(float a);

} // namespace engine
