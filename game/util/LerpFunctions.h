#pragma once
// LerpFunctions: frame routines that change one property of one object over time, or wait and then
// switch something. Each call returns a routine that does nothing until it is started on a runner
// (a component, the frame loop, a routine host); times are seconds of game time.
//
// The movements, scales, fills and fades ease with k = smooth(smooth(t)) (smooth(u) = 3u² - 2u³)
// or, in their Linear forms, k = t, where t grows by frame delta / time each step, starting from 0
// at the first step; the value is start + (to - start) × k, with start read at the first step
// (after any delay). Each step waits one frame; the step that reaches t ≥ 1 lands exactly on the
// end value and the next one ends the routine, so a time of 0 lands in the first step. The turns
// run one step more: they go on while t ≤ 1. Every routine ends quietly at its next step once the
// object it changes has been destroyed.
#include "engine/math/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Rigidbody;
class Transform;
} // namespace engine

namespace Sources {

class LerpFunctions {
public:
    // ---- switches -----------------------------------------------------------------------------------
    /// Waits `time`, then deactivates `g`.
    static engine::Routine Deactivate(engine::GameObject* g, float time);
    /// Waits `time`, then activates `g`.
    static engine::Routine Activate(engine::GameObject* g, float time);
    /// Waits `time`, then enables (status true) or disables the animator on `t`'s object.
    static engine::Routine WorkingAnimator(engine::Transform* t, float time, bool status);

    // ---- physics ------------------------------------------------------------------------------------
    /// Waits `delayTime`, then takes the body's linear drag from its current value to `to` over
    /// `time`, linearly.
    static engine::Routine ChangeRbDragWithDelay(float delayTime, engine::Rigidbody* rb, float to, float time);

    // ---- turns (Euler angles in degrees) ------------------------------------------------------------
    /// Turns the world Euler angles to `targetRotate`, each axis the short way round, linearly.
    static engine::Routine RotationEuler(engine::Transform* objectToRotate, engine::Vec3 targetRotate, float time);
    /// RotationEuler after waiting `delayTime`.
    static engine::Routine RotationEulerWithDelay(engine::Transform* objectToRotate, engine::Vec3 targetRotate, float time,
                                                  float delayTime);
    /// Turns the local Euler angles to `targetRotate`, each axis the short way round, linearly.
    static engine::Routine RotationLocalEuler(engine::Transform* objectToRotate, engine::Vec3 targetRotate, float time);
    /// Turns the world Euler angles to `targetRotate` by plain interpolation of each angle (350 to 10
    /// goes the long way, through 180), while t ≤ 0.999 and the angles are more than `accuracy`
    /// (the length of their difference) from the target.
    static engine::Routine RotationEulerAngle(engine::Transform* objectToRotate, engine::Vec3 targetRotate, float time,
                                              float accuracy);
    /// Waits `delayTime`, then turns the world Euler angles to `targetRotate` the short way round
    /// while t ≤ 0.999 and they are more than `accuracy` from it.
    static engine::Routine RotationEulerWithDelay(engine::Transform* objectToRotate, engine::Vec3 targetRotate, float time,
                                                  float delayTime, float accuracy);

    // ---- movements ----------------------------------------------------------------------------------
    /// Moves the world position to `to`, smoothly.
    static engine::Routine Movement(engine::Transform* transform, engine::Vec3 to, float time);
    /// Movement after waiting `delayTime`.
    static engine::Routine MovementWithDelay(engine::Transform* transform, engine::Vec3 to, float time, float delayTime);
    /// Moves the world position to `to`, linearly.
    static engine::Routine LinearMovement(engine::Transform* transform, engine::Vec3 to, float time);
    /// LinearMovement after waiting `delayTime`.
    static engine::Routine LinearMovementWithDelay(engine::Transform* transform, engine::Vec3 to, float time, float delayTime);
    /// Moves the world position smoothly onto a transform that may itself be moving: each step aims
    /// at where `to` is then, and the last lands on it. Ends when either is destroyed.
    static engine::Routine MovementFolliwingTransform(engine::Transform* transform, engine::Transform* to, float time);
    /// Moves the local position to `to`, smoothly.
    static engine::Routine LocalMovement(engine::Transform* transform, engine::Vec3 to, float time);
    /// Moves the local position to `to`, linearly.
    static engine::Routine LocalLinearMovement(engine::Transform* transform, engine::Vec3 to, float time);
    /// LocalLinearMovement after waiting `delayTime`.
    static engine::Routine LocalLinearMovementWithDelay(engine::Transform* transform, engine::Vec3 to, float time,
                                                        float delayTime);
    /// LocalMovement after waiting `delayTime`.
    static engine::Routine LocalMovementWithDelay(engine::Transform* transform, engine::Vec3 to, float time, float delayTime);
    /// Scales the local scale to `to`, smoothly.
    static engine::Routine LocalScale(engine::Transform* transform, engine::Vec3 to, float time);
    /// LocalScale after waiting `delayTime`.
    static engine::Routine LocalScaleWithDelay(engine::Transform* transform, engine::Vec3 to, float time, float delayTime);

    // ---- UI and cameras -----------------------------------------------------------------------------
    /// Takes the image's fill fraction to `to`, smoothly.
    static engine::Routine ImageSmoothFiller(engine::Image* img, float to, float time);
    /// Takes the image colour's alpha to `to`, smoothly, keeping its red, green and blue as they are
    /// at each step.
    static engine::Routine ImageSmoothAlpha(engine::Image* img, float to, float time);
    /// For `time`, turns `looker` each step to face `target`; with onlyY it turns 2 % of the way per
    /// step about the vertical axis only, its pitch and roll set to 0.
    static engine::Routine LookAtObjectForWhile(engine::Transform* looker, engine::Transform* target, float time, bool onlyY);
    /// Takes the camera's orthographic size from `from` to `to`, smoothly.
    static engine::Routine ChangeOrthoCameraSize(engine::Camera* c, float from, float to, float time);
};

} // namespace Sources
