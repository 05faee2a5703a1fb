#include "engine/app/Tweens.h"

#include "engine/app/World.h"

namespace engine {

Tween Tweens::Move(Transform* transform, Vec3 to, float duration) {
    return World::Current().tweens().Move(transform, to, duration);
}

Tween Tweens::LocalMove(Transform* transform, Vec3 to, float duration) {
    return World::Current().tweens().LocalMove(transform, to, duration);
}

Tween Tweens::Rotate(Transform* transform, Quat to, float duration) {
    return World::Current().tweens().Rotate(transform, to, duration);
}

Tween Tweens::Rotate(Transform* transform, Vec3 eulerTo, float duration) {
    return World::Current().tweens().Rotate(transform, eulerTo, duration);
}

Tween Tweens::LocalRotate(Transform* transform, Quat to, float duration) {
    return World::Current().tweens().LocalRotate(transform, to, duration);
}

Tween Tweens::LocalRotate(Transform* transform, Vec3 eulerTo, float duration) {
    return World::Current().tweens().LocalRotate(transform, eulerTo, duration);
}

Tween Tweens::Scale(Transform* transform, Vec3 to, float duration) {
    return World::Current().tweens().Scale(transform, to, duration);
}

Tween Tweens::Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                    float duration) {
    return World::Current().tweens().Float(target, std::move(get), std::move(set), to, duration);
}

int Tweens::Kill(const Object* target, bool complete) { return World::Current().tweens().KillTarget(target, complete); }

int Tweens::Pause(const Object* target) { return World::Current().tweens().PauseTarget(target); }

int Tweens::Play(const Object* target) { return World::Current().tweens().PlayTarget(target); }

} // namespace engine
