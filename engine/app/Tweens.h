#pragma once
// Tweens: the current world's tweens (engine/motion/Tween.h), as game code starts them.
#include "engine/motion/Tween.h"

namespace engine {

/// The current world's tweens, for game code: the same calls as TweenManager.
class Tweens {
public:
    /// See TweenManager::Move.
    static Tween Move(Transform* transform, Vec3 to, float duration);
    /// See TweenManager::LocalMove.
    static Tween LocalMove(Transform* transform, Vec3 to, float duration);
    /// See TweenManager::Rotate.
    static Tween Rotate(Transform* transform, Quat to, float duration);
    /// See TweenManager::Rotate (Euler angles in degrees).
    static Tween Rotate(Transform* transform, Vec3 eulerTo, float duration);
    /// See TweenManager::LocalRotate.
    static Tween LocalRotate(Transform* transform, Quat to, float duration);
    /// See TweenManager::LocalRotate (Euler angles in degrees).
    static Tween LocalRotate(Transform* transform, Vec3 eulerTo, float duration);
    /// See TweenManager::Scale.
    static Tween Scale(Transform* transform, Vec3 to, float duration);
    /// See TweenManager::Float.
    static Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);
    /// See TweenManager::KillTarget.
    static int Kill(const Object* target, bool complete = false);
    /// See TweenManager::PauseTarget.
    static int Pause(const Object* target);
    /// See TweenManager::PlayTarget.
    static int Play(const Object* target);
};

} // namespace engine
