/*
 * Builds coroutines that change a property frame by frame or flip a switch after a wait. Public
 * functions mostly just choose parameters: value changes go to Interpolate through get, set and
 * end callbacks, Euler turns go to Turn with a TurnRule, and activation goes to SetActiveLater.
 * Progress t comes from Advance in each of the stepping loops. Objects can vanish while a routine
 * is suspended, so the loops test their references again after each frame wait, before touching
 * the object.
 */
#include "game/util/LerpFunctions.h"

#include <functional>
#include <optional>

#include <glm/geometric.hpp>

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"

namespace Sources {

namespace {

using engine::Routine;
using engine::Vec3;

using Easing = float (*)(float);
// Easing twice flattens both ends more than once would: t = 0.25 becomes 0.156, then about 0.066.
float Smooth(float t) { return engine::Clamp01(engine::SmoothStep01(engine::SmoothStep01(t))); }
// The clamp stops the last step from overshooting: t going from 0.9 to 1.1 still gives 1.
float Linear(float t) { return engine::Clamp01(t); }

/// t after one more step of a routine that lasts `time` seconds (a time of 0 or less ends at once).
float Advance(float t, float time) { return time > 0 ? t + engine::Time::deltaTime() / time : 1; }

/// True while the object exists.
template <class T>
std::function<bool()> Alive(T* object) {
    // The closure holds a Ref instead of the raw pointer, so it can still be asked once the object
    // is gone. The get and set callbacks do hold raw pointers and depend on this being asked
    // first.
    return [ref = engine::Ref<T>(object)] { return static_cast<bool>(ref); };
}

/// After the optional delay: from the value at the first step towards end() (asked at every step),
/// eased, while t < 1 and alive() holds.
template <class V>
Routine Interpolate(std::function<bool()> alive, std::optional<float> delay, std::function<V()> get,
                    std::function<void(V)> set, std::function<V()> end, float time, Easing ease) {
    if (delay) co_await engine::WaitSeconds(*delay);
    // Must precede get(), which reads through a raw pointer; the object may have been destroyed
    // during the delay.
    if (!alive()) co_return;
    // Read after the delay, so a change made to the property while waiting becomes part of the
    // starting point.
    const V start = get();
    float t = 0;
    while (t < 1 && alive()) {
        // Advancing before the write means the first step already changes the value. With a time
        // of 1 and frames of 0.4 s, t runs 0.4, 0.8, 1.2; the easing clamps the last to 1, so the
        // value written is the end.
        t = Advance(t, time);
        set(start + (end() - start) * ease(t));
        co_await engine::WaitFrame();
    }
}

// Wraps a constant as a callback, so fixed and moving targets can share Interpolate. The value is
// captured by copy because the routine outlives the call that made it.
template <class V>
std::function<V()> Fixed(V value) {
    return [value] { return value; };
}

// An ordinary function, not a coroutine: the liveness reference is taken when it is called, before
// the returned routine takes its first step.
Routine MoveWorld(engine::Transform* transform, Vec3 to, float time, std::optional<float> delay, Easing ease) {
    return Interpolate<Vec3>(Alive(transform), delay, [transform] { return transform->position(); },
                             [transform](Vec3 p) { transform->SetPosition(p); }, Fixed(to), time, ease);
}

Routine MoveLocal(engine::Transform* transform, Vec3 to, float time, std::optional<float> delay, Easing ease) {
    return Interpolate<Vec3>(Alive(transform), delay, [transform] { return transform->localPosition(); },
                             [transform](Vec3 p) { transform->SetLocalPosition(p); }, Fixed(to), time, ease);
}

Routine ScaleLocal(engine::Transform* transform, Vec3 to, float time, std::optional<float> delay) {
    return Interpolate<Vec3>(Alive(transform), delay, [transform] { return transform->localScale(); },
                             [transform](Vec3 s) { transform->SetLocalScale(s); }, Fixed(to), time, Smooth);
}

// Treats angles as plain numbers: halfway from 350 to 10 is 180, where LerpAngle would pass
// through 360.
float PlainLerp(float a, float b, float t) { return engine::Lerp(a, b, t); }

/// Settings of one turn: which angles, how they mix, and when it stops.
struct TurnRule {
    bool local = false;
    float (*mix)(float, float, float) = &engine::LerpAngle;
    // With t growing by 0.25, a limit of 1 lets the step to 1 be followed by one to 1.25, while
    // 0.999 stops after reaching 1.
    float lastT = 1;        // runs while t is at most this
    // A distance is at least 0, so the default of -1 switches this stop off.
    float accuracy = -1;    // and while the angles are further than this from the target
};

Routine Turn(engine::Transform* transform, Vec3 target, float time, std::optional<float> delay, TurnRule rule) {
    if (delay) co_await engine::WaitSeconds(*delay);
    engine::Ref<engine::Transform> turned(transform);
    // Reads through the reference, so turned has to be checked before each call.
    auto angles = [&] { return rule.local ? turned->localEulerAngles() : turned->eulerAngles(); };
    if (!turned) co_return;
    // Kept for the whole turn: steps mix from this fixed start, not from the current angles, so
    // progress follows t alone.
    const Vec3 start = angles();
    float t = 0;
    // The liveness test stands first because angles() needs the object. The distance compares raw
    // numbers without wrapping: 359 and 0 count as 359 apart. Angles already within accuracy end
    // the turn before any step.
    while (turned && glm::distance(angles(), target) > rule.accuracy && t <= rule.lastT) {
        t = Advance(t, time);
        Vec3 now{rule.mix(start.x, target.x, t), rule.mix(start.y, target.y, t), rule.mix(start.z, target.z, t)};
        if (rule.local) turned->SetLocalEulerAngles(now);
        else turned->SetEulerAngles(now);
        co_await engine::WaitFrame();
    }
}

Routine SetActiveLater(engine::GameObject* g, float time, bool active) {
    // Taken before the wait, so destruction during it is noticed and the switch is skipped.
    engine::Ref<engine::GameObject> object(g);
    co_await engine::WaitSeconds(time);
    if (object) object->SetActive(active);
}

} // namespace

Routine LerpFunctions::Deactivate(engine::GameObject* g, float time) { return SetActiveLater(g, time, false); }

Routine LerpFunctions::Activate(engine::GameObject* g, float time) { return SetActiveLater(g, time, true); }

Routine LerpFunctions::WorkingAnimator(engine::Transform* t, float time, bool status) {
    engine::Ref<engine::Transform> object(t);
    co_await engine::WaitSeconds(time);
    if (!object) co_return;
    // The animator is looked up after the wait, so one added meanwhile is found; an object without
    // one is left alone.
    if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetEnabled(status);
}

Routine LerpFunctions::ChangeRbDragWithDelay(float delayTime, engine::Rigidbody* rb, float to, float time) {
    return Interpolate<float>(Alive(rb), delayTime, [rb] { return rb->drag; }, [rb](float d) { rb->drag = d; }, Fixed(to), time,
                              Linear);
}

Routine LerpFunctions::RotationEuler(engine::Transform* objectToRotate, Vec3 targetRotate, float time) {
    // Empty braces take the TurnRule defaults: world angles, the short way round, no accuracy
    // stop.
    return Turn(objectToRotate, targetRotate, time, std::nullopt, {});
}

Routine LerpFunctions::RotationEulerWithDelay(engine::Transform* objectToRotate, Vec3 targetRotate, float time, float delayTime) {
    return Turn(objectToRotate, targetRotate, time, delayTime, {});
}

Routine LerpFunctions::RotationLocalEuler(engine::Transform* objectToRotate, Vec3 targetRotate, float time) {
    return Turn(objectToRotate, targetRotate, time, std::nullopt, {.local = true});
}

Routine LerpFunctions::RotationEulerAngle(engine::Transform* objectToRotate, Vec3 targetRotate, float time, float accuracy) {
    // Designated initialisers must follow the order in which TurnRule declares its fields, so
    // reordering those breaks this call.
    return Turn(objectToRotate, targetRotate, time, std::nullopt, {.mix = &PlainLerp, .lastT = 0.999f, .accuracy = accuracy});
}

Routine LerpFunctions::RotationEulerWithDelay(engine::Transform* objectToRotate, Vec3 targetRotate, float time, float delayTime,
                                              float accuracy) {
    // Leaves mix at its default, so unlike RotationEulerAngle this overload turns the short way.
    return Turn(objectToRotate, targetRotate, time, delayTime, {.lastT = 0.999f, .accuracy = accuracy});
}

Routine LerpFunctions::Movement(engine::Transform* transform, Vec3 to, float time) {
    return MoveWorld(transform, to, time, std::nullopt, Smooth);
}

Routine LerpFunctions::MovementWithDelay(engine::Transform* transform, Vec3 to, float time, float delayTime) {
    // A delay of 0 still counts as a delay: the optional holds a value, so Interpolate goes
    // through WaitSeconds(0), unlike Movement, which passes nullopt.
    return MoveWorld(transform, to, time, delayTime, Smooth);
}

Routine LerpFunctions::LinearMovement(engine::Transform* transform, Vec3 to, float time) {
    return MoveWorld(transform, to, time, std::nullopt, Linear);
}

Routine LerpFunctions::LinearMovementWithDelay(engine::Transform* transform, Vec3 to, float time, float delayTime) {
    return MoveWorld(transform, to, time, delayTime, Linear);
}

Routine LerpFunctions::MovementFolliwingTransform(engine::Transform* transform, engine::Transform* to, float time) {
    // Both need checking, since the end callback reads the target's position at every step.
    auto bothAlive = [moved = Alive(transform), target = Alive(to)] { return moved() && target(); };
    return Interpolate<Vec3>(bothAlive, std::nullopt, [transform] { return transform->position(); },
                             [transform](Vec3 p) { transform->SetPosition(p); }, [to] { return to->position(); }, time, Smooth);
}

Routine LerpFunctions::LocalMovement(engine::Transform* transform, Vec3 to, float time) {
    return MoveLocal(transform, to, time, std::nullopt, Smooth);
}

Routine LerpFunctions::LocalLinearMovement(engine::Transform* transform, Vec3 to, float time) {
    return MoveLocal(transform, to, time, std::nullopt, Linear);
}

Routine LerpFunctions::LocalLinearMovementWithDelay(engine::Transform* transform, Vec3 to, float time, float delayTime) {
    return MoveLocal(transform, to, time, delayTime, Linear);
}

Routine LerpFunctions::LocalMovementWithDelay(engine::Transform* transform, Vec3 to, float time, float delayTime) {
    return MoveLocal(transform, to, time, delayTime, Smooth);
}

Routine LerpFunctions::LocalScale(engine::Transform* transform, Vec3 to, float time) {
    return ScaleLocal(transform, to, time, std::nullopt);
}

Routine LerpFunctions::LocalScaleWithDelay(engine::Transform* transform, Vec3 to, float time, float delayTime) {
    return ScaleLocal(transform, to, time, delayTime);
}

Routine LerpFunctions::ImageSmoothFiller(engine::Image* img, float to, float time) {
    return Interpolate<float>(Alive(img), std::nullopt, [img] { return img->fillAmount(); },
                              [img](float f) { img->SetFillAmount(f); }, Fixed(to), time, Smooth);
}

Routine LerpFunctions::ImageSmoothAlpha(engine::Image* img, float to, float time) {
    return Interpolate<float>(Alive(img), std::nullopt, [img] { return img->color.a; }, [img](float a) { img->color.a = a; },
                              Fixed(to), time, Smooth);
}

Routine LerpFunctions::LookAtObjectForWhile(engine::Transform* looker, engine::Transform* target, float time, bool onlyY) {
    engine::Ref<engine::Transform> turned(looker), watched(target);
    float t = 0;
    while (t < 1 && turned && watched) {
        t = Advance(t, time);
        // Worked out anew each step, so the looker follows a target that moves, or its own
        // movement.
        engine::Quat facing = engine::LookRotation(watched->position() - turned->position());
        if (onlyY) {
            // Takes 2 % of what remains from the current yaw, not of the whole turn: from 0
            // towards 90 it gives 1.8, then about 3.56. The share is per step whatever the frame's
            // length, and t only decides when the loop ends.
            float yaw = engine::LerpAngle(turned->eulerAngles().y, engine::EulerAngles(facing).y, 0.02f);
            turned->SetRotation(engine::Euler(0, yaw, 0));
        } else {
            turned->SetRotation(facing);
        }
        co_await engine::WaitFrame();
    }
}

Routine LerpFunctions::ChangeOrthoCameraSize(engine::Camera* c, float from, float to, float time) {
    // The start is the given from, not the camera's present size, so the first step may jump if
    // the two differ.
    return Interpolate<float>(Alive(c), std::nullopt, Fixed(from), [c](float s) { c->orthographicSize = s; }, Fixed(to), time,
                              Smooth);
}

} // namespace Sources
