#pragma once
// Tweens: the current world's tweens (engine/motion/Tween.h), as game code starts them: the same
// calls as TweenManager's makers; Kill, Pause and Play act on every active tween of a target.
#include "engine/motion/Tween.h"

namespace engine {

class Tweens {
public:
    static Tween Move(Transform* transform, Vec3 to, float duration);
    static Tween LocalMove(Transform* transform, Vec3 to, float duration);
    static Tween Rotate(Transform* transform, Quat to, float duration);
    static Tween Rotate(Transform* transform, Vec3 eulerTo, float duration);
    static Tween LocalRotate(Transform* transform, Quat to, float duration);
    static Tween LocalRotate(Transform* transform, Vec3 eulerTo, float duration);
    static Tween Scale(Transform* transform, Vec3 to, float duration);
    static Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                       float duration);
    static int Kill(const Object* target, bool complete = false);
    static int Pause(const Object* target);
    static int Play(const Object* target);
};

} // namespace engine
