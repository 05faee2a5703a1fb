/*
 * Copies values across without changing units or axes.
 */
#pragma once
// Conversions between the engine's vectors and Bullet's. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/Pose.h"

namespace engine {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBullet(const btQuaternion& q) { return MakeQuat(q.x(), q.y(), q.z(), q.w()); }
// btTransform takes the rotation first, the reverse of Pose.
inline btTransform ToBullet(const Pose& p) { return btTransform(ToBullet(p.rotation), ToBullet(p.position)); }
// btTransform keeps rotation as a matrix, so the quaternion is computed anew and can differ in
// rounding or sign.
inline Pose FromBullet(const btTransform& t) { return {FromBullet(t.getOrigin()), FromBullet(t.getRotation())}; }

} // namespace engine
