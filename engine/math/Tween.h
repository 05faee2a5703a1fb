#pragma once
// Tweens: position, rotation (and a few other) interpolations of a target over a duration with an
// easing curve. (Placeholder contract; the tween module fills this file.)
namespace engine {
class Object;
class TweenManager {
public:
    /// Advances every playing tween; called by the world after LateUpdate.
    void Advance(float deltaTime, float unscaledDeltaTime);
    /// Kills every tween of target (completing them first when complete); returns how many.
    int KillTarget(const Object* target, bool complete);
};
} // namespace engine
