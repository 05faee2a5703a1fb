#include "engine/math/Math.h"

#include "engine/base/Errors.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Below this length a direction is treated as zero.
constexpr float kTinyLength = 1e-6f;
// Below this value of cos(pitch) EulerAngles treats the rotation as gimbal-locked.
constexpr double kPoleCosine = 1e-6;

double WrapDegrees360(double degrees) {
    double r = std::fmod(degrees, 360.0);
    if (r < 0.0) r += 360.0;
    return r;
}

float ToFloat360(double degrees) {
    auto f = static_cast<float>(WrapDegrees360(degrees));
    // A value a hair below 360 rounds up to 360.0f in float; that is the same angle as 0.
    return f >= 360.0f ? 0.0f : f;
}

// Shortest-arc rotation taking +Z onto the unit vector `to`.
Quat FromForward(Vec3 to) {
    if (to.z < -1.0f + 1e-6f) {
        // Straight back: half a turn about +Y keeps +Y up.
        return MakeQuat(0.0f, 1.0f, 0.0f, 0.0f);
    }
    // cross(+Z, to) and 1 + dot(+Z, to), normalised, is the half-angle quaternion of the arc.
    return glm::normalize(MakeQuat(-to.y, to.x, 0.0f, 1.0f + to.z));
}

} // namespace

Quat MakeQuat(float x, float y, float z, float w) {
    return Quat(w, x, y, z);
}

Quat QuatIdentity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

Quat Euler(Vec3 degrees) {
    const Quat qx = glm::angleAxis(degrees.x * Deg2Rad, Vec3Right);
    const Quat qy = glm::angleAxis(degrees.y * Deg2Rad, Vec3Up);
    const Quat qz = glm::angleAxis(degrees.z * Deg2Rad, Vec3Forward);
    return qy * qx * qz;
}

Quat Euler(float x, float y, float z) {
    return Euler(Vec3(x, y, z));
}

Vec3 EulerAngles(Quat rotation) {
    // Work in double from the rotation matrix of the normalised quaternion. With R = Ry * Rx * Rz:
    //   m12 = -sin x,  m02 = sin y cos x,  m22 = cos y cos x,  m10 = sin z cos x,  m11 = cos z cos x,
    // and when cos x = 0 only y (with z taken as 0) is left: m00 = cos y, m20 = -sin y.
    double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const double norm = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(norm > 0.0) || !std::isfinite(norm)) return Vec3Zero;
    x /= norm;
    y /= norm;
    z /= norm;
    w /= norm;

    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m20 = 2.0 * (x * z - w * y);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    const double cosPitch = std::hypot(m10, m11);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > kPoleCosine) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        yaw = std::atan2(-m20, m00);
    }
    return Vec3(ToFloat360(pitch * toDeg), ToFloat360(yaw * toDeg), ToFloat360(roll * toDeg));
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const float len = glm::length(axis);
    if (!(len > kTinyLength)) return QuatIdentity();
    return glm::angleAxis(degrees * Deg2Rad, axis / len);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const float forwardLength = glm::length(forward);
    if (!(forwardLength > kTinyLength) || !std::isfinite(forwardLength)) return QuatIdentity();
    const Vec3 z = forward / forwardLength;

    const float upLength = glm::length(up);
    Vec3 x = upLength > kTinyLength ? glm::cross(up / upLength, z) : Vec3Zero;
    const float xLength = glm::length(x);
    if (!(xLength > kTinyLength)) {
        // No usable up (zero, or parallel to forward): turn +Z onto forward by the shortest arc.
        return FromForward(z);
    }
    x /= xLength;
    const Vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Vec3 Rotate(Quat rotation, Vec3 v) {
    return rotation * v;
}

Vec3 TransformPoint(Vec3 position, Quat rotation, Vec3 scale, Vec3 localPoint) {
    return position + rotation * (scale * localPoint);
}

Vec3 InverseTransformPoint(Vec3 position, Quat rotation, Vec3 scale, Vec3 worldPoint) {
    const Vec3 unrotated = glm::conjugate(rotation) * (worldPoint - position);
    Vec3 result;
    for (int i = 0; i < 3; ++i) result[i] = scale[i] != 0.0f ? unrotated[i] / scale[i] : 0.0f;
    return result;
}

Vec3 TransformDirection(Quat rotation, Vec3 localDirection) {
    return rotation * localDirection;
}

Vec3 InverseTransformDirection(Quat rotation, Vec3 worldDirection) {
    return glm::conjugate(rotation) * worldDirection;
}

float Angle(Quat a, Quat b) {
    // The relative rotation's half angle from atan2 stays accurate for small angles, unlike acos.
    const Quat r = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * Rad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    const float remaining = std::clamp(angle - maxDegrees, 0.0f, 180.0f);
    if (remaining == 0.0f) return to;
    return SlerpUnclamped(from, to, (angle - remaining) / angle);
}

Quat Slerp(Quat a, Quat b, float t) {
    return SlerpUnclamped(a, b, Clamp01(t));
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float cosTheta = glm::dot(a, b);
    if (cosTheta < 0.0f) {
        // q and -q are the same rotation; take the one on the short side.
        b = -b;
        cosTheta = -cosTheta;
    }
    if (cosTheta > 1.0f - 1e-6f) {
        return glm::normalize(a + (b - a) * t);
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return glm::normalize(a * wa + b * wb);
}

float MoveTowards(float current, float target, float maxDelta) {
    const float diff = target - current;
    if (std::fabs(diff) <= maxDelta) return target;
    return current + (diff > 0.0f ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    const Vec3 diff = target - current;
    const float distance = glm::length(diff);
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + diff * (maxDistance / distance);
}

float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Repeat(float t, float length) {
    if (!(length > 0.0f)) throw ArgumentError("Repeat: length must be positive");
    const float r = t - std::floor(t / length) * length;
    // Rounding can land exactly on `length` (or a hair outside); both mean the start of the range.
    return (r >= length || r < 0.0f) ? 0.0f : r;
}

float Clamp01(float t) {
    if (t < 0.0f) return 0.0f;
    if (t > 1.0f) return 1.0f;
    return t;
}

float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

float SmoothStep01(float t) {
    const float u = Clamp01(t);
    return u * u * (3.0f - 2.0f * u);
}

bool Approximately(float a, float b) {
    const float tolerance = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     8.0f * std::numeric_limits<float>::denorm_min());
    return std::fabs(b - a) < tolerance;
}

float WrapAngle(float a) {
    float r = std::fmod(a, 360.0f);
    if (r > 180.0f) r -= 360.0f;
    return r;
}

} // namespace engine
