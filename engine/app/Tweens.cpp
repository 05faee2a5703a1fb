/*
 * Passes each call to the current world's TweenManager and hands back its result; nothing is kept
 * here. A tween belongs to the world that was current when it was started, and a call with no
 * world running throws InvalidOperationError.
 */
#include "engine/app/Tweens.h"

#include "engine/app/World.h"

namespace engine {

namespace {
TweenManager& Manager() { return World::Current().tweens(); }
} // namespace

Tween Tweens::Move(Transform* transform, Vec3 to, float duration) { return Manager().Move(transform, to, duration); }
Tween Tweens::LocalMove(Transform* transform, Vec3 to, float duration) { return Manager().LocalMove(transform, to, duration); }
Tween Tweens::Rotate(Transform* transform, Quat to, float duration) { return Manager().Rotate(transform, to, duration); }
// The angles go on unconverted; turning them into a rotation is left to the manager.
Tween Tweens::Rotate(Transform* transform, Vec3 eulerTo, float duration) { return Manager().Rotate(transform, eulerTo, duration); }
Tween Tweens::LocalRotate(Transform* transform, Quat to, float duration) { return Manager().LocalRotate(transform, to, duration); }
Tween Tweens::LocalRotate(Transform* transform, Vec3 eulerTo, float duration) {
    return Manager().LocalRotate(transform, eulerTo, duration);
}
Tween Tweens::Scale(Transform* transform, Vec3 to, float duration) { return Manager().Scale(transform, to, duration); }
Tween Tweens::Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    // Both functions came in by value, so moving them on avoids copying their captures a second
    // time.
    return Manager().Float(target, std::move(get), std::move(set), to, duration);
}
int Tweens::Kill(const Object* target, bool complete) { return Manager().KillTarget(target, complete); }
int Tweens::Pause(const Object* target) { return Manager().PauseTarget(target); }
int Tweens::Play(const Object* target) { return Manager().PlayTarget(target); }

} // namespace engine
