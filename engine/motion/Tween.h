#pragma once
// Tweens: a transform's position, rotation or scale, or any float reached through a getter and a
// setter, moved from its current value to a target value over a duration with an easing curve.
//
//   Tweens::Move(door, {0, 3, 0}, 0.5f).SetEase(Ease::Linear).OnComplete([] { ... });
//   co_await Tweens::Rotate(lid, Vec3{0, 90, 0}, 1).SetDelay(0.2f).WaitForCompletion();
//
// Every world has one TweenManager, made with it (engine/app/World.h); it advances once per frame in
// its late step, after PostUpdate. A tween starts on the first advance after it was made (or after
// its delay): that is when it reads its start value. It runs on game time unless SetUpdate(true)
// puts it on real time. The default ease is Ease::OutQuad. On completion the end value is set
// exactly, then the completion callback runs (inside the advance; it may start or kill tweens). A
// tween whose target is destroyed is inactive from that moment and ends silently, without its
// callback. Finished and killed tweens are gone: they never play again.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Easing.h"
#include "engine/math/Math.h"
#include "engine/state/TimeState.h"

namespace engine {

class Object;
class Transform;
struct TweenState;
enum class TweenKind;

/// How a tween with several loops plays each loop after the first.
enum class LoopType {
    /// Every loop runs from the start value to the end value again.
    Restart,
    /// Loops alternate forward and backward (the backward one is the forward one reversed in time).
    Yoyo,
};

/// A handle to one tween. Copies name the same tween; a default-constructed handle names none and
/// every call on it does nothing.
class Tween {
public:
    /// A handle that names no tween.
    Tween() = default;

    /// Sets the easing curve (the default is Ease::OutQuad).
    Tween& SetEase(Ease ease);
    /// Sets the function called once when the tween completes (not when it is killed without
    /// completing, nor when its target is destroyed).
    Tween& OnComplete(std::function<void()> callback);
    /// Waits this many seconds (of the tween's clock) before starting; throws ArgumentError when
    /// negative or NaN. Has no effect once the tween has started.
    Tween& SetDelay(float seconds);
    /// True: runs on real time, unaffected by the time scale; false (the default): on game time.
    Tween& SetUpdate(bool ignoreTimeScale);
    /// Plays `loops` loops in all (-1: forever; 1, the default, is a single run) of the given type;
    /// throws ArgumentError for 0 or below -1. A tween looping forever never completes by itself.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);

    /// Ends the tween. With complete, first sets its end value and runs its completion callback.
    void Kill(bool complete = false);
    /// Stops the tween's clock; it keeps its progress (and the rest of its delay).
    void Pause();
    /// Restarts the clock of a paused tween.
    void Play();

    /// True until the tween completes or is killed (or its target is destroyed).
    bool IsActive() const;
    /// True while active and not paused.
    bool IsPlaying() const;
    /// True once the tween has completed (by itself, or killed with complete).
    bool IsComplete() const;
    /// A routine that ends at the end of the frame in which the tween stops being active (completed,
    /// killed or its target destroyed), or at once when it already is not:
    /// `co_await tween.WaitForCompletion();`.
    Routine WaitForCompletion() const;

    /// True when this handle names a tween.
    explicit operator bool() const { return static_cast<bool>(_state); }

private:
    friend class TweenManager;
    explicit Tween(std::shared_ptr<TweenState> state) : _state(std::move(state)) {}
    std::shared_ptr<TweenState> _state;
};

/// The tweens of one world; the world advances it every frame. Every maker throws ArgumentError
/// for a null transform (or getter/setter) and for a negative or NaN duration (seconds).
class TweenManager final : public WorldSystem {
public:
    /// Tweens on the clock of one world.
    explicit TweenManager(const TimeState& time);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// Moves the transform's world position to `to` over `duration` seconds.
    Tween Move(Transform* transform, Vec3 to, float duration);
    /// Moves the transform's local position to `to` over `duration` seconds.
    Tween LocalMove(Transform* transform, Vec3 to, float duration);
    /// Turns the transform's world rotation to `to` (the short way round) over `duration` seconds.
    Tween Rotate(Transform* transform, Quat to, float duration);
    /// Turns the transform's world rotation to the Euler angles `eulerTo` (degrees) over `duration` seconds.
    Tween Rotate(Transform* transform, Vec3 eulerTo, float duration);
    /// Turns the transform's local rotation to `to` (the short way round) over `duration` seconds.
    Tween LocalRotate(Transform* transform, Quat to, float duration);
    /// Turns the transform's local rotation to the Euler angles `eulerTo` (degrees) over `duration` seconds.
    Tween LocalRotate(Transform* transform, Vec3 eulerTo, float duration);
    /// Scales the transform's local scale to `to` over `duration` seconds.
    Tween Scale(Transform* transform, Vec3 to, float duration);
    /// Moves the float behind get / set to `to` over `duration` seconds. The tween belongs to
    /// `target` (may be null: then no target kills it) and ends when the target is destroyed.
    Tween Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);

    /// Advances every playing tween by deltaTime (game-time tweens) or unscaledDeltaTime (real-time
    /// tweens), in seconds; tweens made during the advance first advance on the next one.
    void Advance(float deltaTime, float unscaledDeltaTime);
    /// Advances by this frame's deltas.
    void LateStep() override { Advance(_time.deltaTime, _time.unscaledDeltaTime); }
    /// Kills every active tween of target (completing them first when complete); returns how many.
    int KillTarget(const Object* target, bool complete);
    /// Pauses every active tween of target; returns how many were playing.
    int PauseTarget(const Object* target);
    /// Plays every paused active tween of target; returns how many were paused.
    int PlayTarget(const Object* target);
    /// Number of active tweens (playing or paused, including those still in their delay).
    std::size_t ActiveCount() const;

private:
    /// A new tween towards to (positions, scales, a float's x) or toRotation, after the makers' checks.
    std::shared_ptr<TweenState> Add(const char* maker, TweenKind kind, Object* target, float duration, Vec3 to,
                                    Quat toRotation = Quat(1, 0, 0, 0));
    const TimeState& _time;
    std::vector<std::shared_ptr<TweenState>> _tweens;
};

} // namespace engine
