#include "engine/motion/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/base/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

enum class TweenKind { Position, LocalPosition, Rotation, LocalRotation, LocalScale, Float };

struct TweenState {
    TweenKind kind = TweenKind::Float;
    Ref<Object> target;  // the transform of a transform tween; the owner of a float tween (or unset)
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> onComplete;
    Vec3 from{0.0f};  // positions and scales; a float tween uses x
    Vec3 to{0.0f};
    Quat fromRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Quat toRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float duration = 0;  // seconds per loop
    float delay = 0;     // seconds still to wait before starting
    float elapsed = 0;   // seconds into the current loop
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;      // -1: forever
    int loopsDone = 0;  // kept to its parity when looping forever
    bool ignoreTimeScale = false;
    bool started = false;  // start value read
    bool playing = true;
    bool active = true;
    bool complete = false;
};

namespace {

// A run counts as over when within this many seconds of its end, so that a duration of a whole
// number of frame deltas ends on the frame it should despite rounding.
constexpr float kTimeEpsilon = 1e-5f;

std::string Number(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

bool TargetGone(const TweenState& s) { return s.target.Id() && !s.target; }

/// Neither completed nor killed, and its target (if it has one) still there.
bool Live(const TweenState& s) { return s.active && !TargetGone(s); }

Transform* TransformOf(const TweenState& s) { return static_cast<Transform*>(s.target.Get()); }

void ReadStart(TweenState& s) {
    switch (s.kind) {
    case TweenKind::Position: s.from = TransformOf(s)->position(); break;
    case TweenKind::LocalPosition: s.from = TransformOf(s)->localPosition(); break;
    case TweenKind::Rotation: s.fromRotation = TransformOf(s)->rotation(); break;
    case TweenKind::LocalRotation: s.fromRotation = TransformOf(s)->localRotation(); break;
    case TweenKind::LocalScale: s.from = TransformOf(s)->localScale(); break;
    case TweenKind::Float: s.from.x = s.get(); break;
    }
    s.started = true;
}

// Sets the value at eased fraction k of the way from the start value to the end value; the ends
// themselves are set exactly.
void Apply(TweenState& s, float k) {
    auto vector = [&] { return k == 1.0f ? s.to : k == 0.0f ? s.from : LerpUnclamped(s.from, s.to, k); };
    auto rotation = [&] {
        return k == 1.0f ? s.toRotation : k == 0.0f ? s.fromRotation : SlerpUnclamped(s.fromRotation, s.toRotation, k);
    };
    switch (s.kind) {
    case TweenKind::Position: TransformOf(s)->SetPosition(vector()); break;
    case TweenKind::LocalPosition: TransformOf(s)->SetLocalPosition(vector()); break;
    case TweenKind::Rotation: TransformOf(s)->SetRotation(rotation()); break;
    case TweenKind::LocalRotation: TransformOf(s)->SetLocalRotation(rotation()); break;
    case TweenKind::LocalScale: TransformOf(s)->SetLocalScale(vector()); break;
    case TweenKind::Float: s.set(vector().x); break;
    }
}

// The eased fraction of the current loop; a backward yoyo loop runs the forward one in reverse.
float LoopFraction(const TweenState& s) {
    float t = s.duration > 0 ? s.elapsed / s.duration : 1.0f;
    if (s.loopType == LoopType::Yoyo && s.loopsDone % 2 == 1) t = 1.0f - t;
    return Evaluate(s.ease, t);
}

// Where the last loop ends: back at the start after an even number of yoyo loops.
float EndFraction(const TweenState& s) {
    return s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0 ? 0.0f : 1.0f;
}

void RunCallback(TweenState& s) {
    std::function<void()> callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (callback) callback();
}

// Sets the end value and ends the tween as completed; the caller runs the callback.
void Finish(TweenState& s) {
    if (!s.started) ReadStart(s);
    Apply(s, EndFraction(s));
    s.active = false;
    s.complete = true;
}

// Advances one tween by dt seconds; true when it completed.
bool Step(TweenState& s, float dt) {
    if (!s.active || !s.playing) return false;
    if (TargetGone(s)) {
        s.active = false;
        return false;
    }
    if (!s.started) {
        s.delay -= dt;
        if (s.delay > kTimeEpsilon) return false;
        dt = std::max(0.0f, -s.delay);
        s.delay = 0;
        ReadStart(s);
    }
    s.elapsed += dt;
    if (s.elapsed + kTimeEpsilon < s.duration) {
        Apply(s, LoopFraction(s));
        return false;
    }
    ++s.loopsDone;
    if (s.loops < 0 || s.loopsDone < s.loops) {
        if (s.loops < 0) s.loopsDone %= 2;
        s.elapsed = std::max(0.0f, s.elapsed - s.duration);
        Apply(s, LoopFraction(s));
        return false;
    }
    Finish(s);
    return true;
}

Routine WaitWhileActive(std::shared_ptr<const TweenState> state) {
    while (state && Live(*state)) co_await WaitEndOfFrame();
}

bool Targets(const TweenState& s, const Object* target) { return target && Live(s) && s.target.Id() == target->Id(); }

} // namespace

// ---- Tween --------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
    if (_state) _state->ease = ease;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_state) _state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!(seconds >= 0)) throw ArgumentError("tween delay " + Number(seconds) + " s must be 0 or more");
    if (_state && !_state->started) _state->delay = seconds;
    return *this;
}

Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    if (_state) _state->ignoreTimeScale = ignoreTimeScale;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1)
        throw ArgumentError("tween loop count " + std::to_string(loops) + " must be -1 (forever) or 1 or more");
    if (_state) {
        _state->loops = loops;
        _state->loopType = type;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!_state || !Live(*_state)) return;
    if (!complete) {
        _state->active = false;
        return;
    }
    Finish(*_state);
    RunCallback(*_state);
}

void Tween::Pause() {
    if (_state) _state->playing = false;
}

void Tween::Play() {
    if (_state) _state->playing = true;
}

bool Tween::IsActive() const { return _state && Live(*_state); }

bool Tween::IsPlaying() const { return IsActive() && _state->playing; }

bool Tween::IsComplete() const { return _state && _state->complete; }

Routine Tween::WaitForCompletion() const { return WaitWhileActive(_state); }

// ---- TweenManager -------------------------------------------------------------------------------

TweenManager::TweenManager(const TimeState& time) : _time(time) {}
TweenManager::~TweenManager() = default;

std::shared_ptr<TweenState> TweenManager::Add(const char* maker, TweenKind kind, Object* target, float duration, Vec3 to,
                                              Quat toRotation) {
    if (kind != TweenKind::Float && !target) throw ArgumentError(std::string("Tweens::") + maker + ": the transform is null");
    if (!(duration >= 0))
        throw ArgumentError(std::string("Tweens::") + maker + ": duration " + Number(duration) + " s must be 0 or more");
    auto state = std::make_shared<TweenState>();
    state->kind = kind;
    state->target.Reset(target);
    state->duration = duration;
    state->to = to;
    state->toRotation = glm::normalize(toRotation);
    _tweens.push_back(state);
    return state;
}

Tween TweenManager::Move(Transform* transform, Vec3 to, float duration) {
    return Tween(Add("Move", TweenKind::Position, transform, duration, to));
}

Tween TweenManager::LocalMove(Transform* transform, Vec3 to, float duration) {
    return Tween(Add("LocalMove", TweenKind::LocalPosition, transform, duration, to));
}

Tween TweenManager::Rotate(Transform* transform, Quat to, float duration) {
    return Tween(Add("Rotate", TweenKind::Rotation, transform, duration, Vec3(0), to));
}

Tween TweenManager::Rotate(Transform* transform, Vec3 eulerTo, float duration) { return Rotate(transform, Euler(eulerTo), duration); }

Tween TweenManager::LocalRotate(Transform* transform, Quat to, float duration) {
    return Tween(Add("LocalRotate", TweenKind::LocalRotation, transform, duration, Vec3(0), to));
}

Tween TweenManager::LocalRotate(Transform* transform, Vec3 eulerTo, float duration) {
    return LocalRotate(transform, Euler(eulerTo), duration);
}

Tween TweenManager::Scale(Transform* transform, Vec3 to, float duration) {
    return Tween(Add("Scale", TweenKind::LocalScale, transform, duration, to));
}

Tween TweenManager::Float(Object* target, std::function<float()> get, std::function<void(float)> set, float to,
                          float duration) {
    if (!get || !set) throw ArgumentError("Tweens::Float: the getter and the setter must both be given");
    auto state = Add("Float", TweenKind::Float, target, duration, Vec3(to, 0, 0));
    state->get = std::move(get);
    state->set = std::move(set);
    return Tween(state);
}

void TweenManager::Advance(float deltaTime, float unscaledDeltaTime) {
    // Callbacks may add tweens (growing the list; each state stays where it is) or kill them
    // (marking them); only the tweens present at the start advance, and the dead go afterwards.
    for (std::size_t i = 0, n = _tweens.size(); i < n; ++i) {
        TweenState& s = *_tweens[i];
        if (Step(s, s.ignoreTimeScale ? unscaledDeltaTime : deltaTime)) RunCallback(s);
    }
    std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) { return !Live(*s); });
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    int count = 0;
    for (std::size_t i = 0, n = _tweens.size(); i < n; ++i) {
        std::shared_ptr<TweenState> state = _tweens[i];
        if (!Targets(*state, target)) continue;
        Tween(state).Kill(complete);
        ++count;
    }
    return count;
}

int TweenManager::PauseTarget(const Object* target) {
    int count = 0;
    for (const auto& state : _tweens)
        if (Targets(*state, target) && state->playing) {
            state->playing = false;
            ++count;
        }
    return count;
}

int TweenManager::PlayTarget(const Object* target) {
    int count = 0;
    for (const auto& state : _tweens)
        if (Targets(*state, target) && !state->playing) {
            state->playing = true;
            ++count;
        }
    return count;
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(_tweens.begin(), _tweens.end(), [](const std::shared_ptr<TweenState>& s) { return Live(*s); }));
}

} // namespace engine
