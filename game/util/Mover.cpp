/*
 * Runs one move at a time: a new move kills the previous tweens and keeps handles to its own,
 * which the control calls then use. The routine form starts the callback form and waits on its
 * position tween.
 */
#include "game/util/Mover.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Sources {

void Mover::Move(engine::Transform* from, engine::Transform* to, float speedMove, float speedRotate, bool withRotation,
                 engine::Ease easing, std::function<void()> onComplete) {
    if (!engine::Exists(from) || !engine::Exists(to)) return;
    // Comes after the check, so a call with a missing transform leaves the running move alone.
    Stop();
    if (withRotation)
        _rotateTween = engine::Tweens::Rotate(from, to->rotation(), CalculateDurationRotate(from, to, speedRotate))
                           .SetEase(easing);
    _moveTween = engine::Tweens::Move(from, to->position(), CalculateDurationMoving(from, to, speedMove)).SetEase(easing);
    if (onComplete) _moveTween.OnComplete(std::move(onComplete));
}

engine::Routine Mover::Move(engine::Transform* from, engine::Transform* to, float speedMove, float speedRotate,
                            bool withRotation, engine::Ease easing) {
    // Checked here too: the inner Move would return without a new tween, and the wait below would
    // be on the previous move's.
    if (!engine::Exists(from) || !engine::Exists(to)) co_return;
    Move(from, to, speedMove, speedRotate, withRotation, easing, nullptr);
    // A local copy keeps the wait on this move's tween even if a later Move reassigns _moveTween.
    engine::Tween position = _moveTween;
    co_await position.WaitForCompletion();
}

float Mover::CalculateDurationMoving(const engine::Transform*, const engine::Transform*, float speed) { return speed; }

float Mover::CalculateDurationRotate(const engine::Transform*, const engine::Transform*, float speed) { return speed; }

void Mover::Stop() {
    _moveTween.Kill();
    _rotateTween.Kill();
}

void Mover::Pause() {
    _moveTween.Pause();
    _rotateTween.Pause();
}

void Mover::Resume() {
    _moveTween.Play();
    _rotateTween.Play();
}

} // namespace Sources
