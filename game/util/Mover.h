#pragma once
// Mover: tweens one transform onto another transform's world position and, optionally, its world
// rotation. Stop, Pause and Resume act on the tweens of its latest Move.
#include <functional>

#include "engine/app/Tweens.h"
#include "engine/core/Routine.h"
#include "engine/math/Easing.h"

namespace engine {
class Transform;
}

namespace Sources {

class Mover {
public:
    /// Stops the previous move, then tweens from's rotation onto to's (the short way, over
    /// speedRotate seconds, when withRotation) and from's position onto to's (over speedMove
    /// seconds); onComplete (may be empty) runs when the position tween completes. Does nothing
    /// when either transform is missing.
    void Move(engine::Transform* from, engine::Transform* to, float speedMove, float speedRotate, bool withRotation,
              engine::Ease easing, std::function<void()> onComplete);
    /// The same move as a routine that ends when the position tween has completed (or been
    /// stopped); at once when either transform is missing.
    engine::Routine Move(engine::Transform* from, engine::Transform* to, float speedMove, float speedRotate,
                         bool withRotation, engine::Ease easing);
    /// The position tween's duration in seconds: `speed` itself, whatever the distance.
    static float CalculateDurationMoving(const engine::Transform* from, const engine::Transform* to, float speed);
    /// The rotation tween's duration in seconds: `speed` itself, whatever the angle.
    static float CalculateDurationRotate(const engine::Transform* from, const engine::Transform* to, float speed);

    /// Kills the tweens of the latest move (their callbacks do not run).
    void Stop();
    /// Pauses the tweens of the latest move.
    void Pause();
    /// Plays the paused tweens of the latest move again.
    void Resume();

private:
    engine::Tween _moveTween;
    engine::Tween _rotateTween;
};

} // namespace Sources
