/*
 * Starts show and hide animations on the object's Animator and times the callbacks that go with
 * them. The overloads with callbacks pass through Begin, which plays the name and leaves the
 * timing to the Wait routine. Wait and the clip event share _onContinue, and whichever comes first
 * takes it out and runs it. Disabling ends the wait and drops the callbacks still due.
 */
#include "game/ui/UiAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::UI::UiAnimator, "UiAnimator")

namespace Sources::UI {

void UiAnimator::Reflect(engine::Fields<UiAnimator>& f) {
    f("_type", &UiAnimator::_type)("_animationShowName", &UiAnimator::_animationShowName)(
        "_animationHideName", &UiAnimator::_animationHideName);
}

void UiAnimator::OnCreate() { _animator = GetComponent<engine::Animator>(); }

void UiAnimator::Play(const std::string& name) {
    engine::Animator* animator = _animator.Get();
    switch (_type) {
    case Type::Animation:
        if (animator) animator->Play(name);
        return;
    case Type::Trigger:
        if (animator) animator->SetTrigger(name);
        return;
    }
    throw engine::ArgumentError("UiAnimator on " + gameObject()->name + ": _type " +
                                std::to_string(static_cast<int>(_type)) + " is neither Animation nor Trigger");
}

void UiAnimator::PlayShow() { Play(_animationShowName); }

void UiAnimator::PlayHide() { Play(_animationHideName); }

void UiAnimator::PlayShow(Callback onContinue, Callback onComplete) {
    Begin(_animationShowName, std::move(onContinue), std::move(onComplete), false);
}

void UiAnimator::PlayHide(Callback onContinue, Callback onComplete) {
    Begin(_animationHideName, std::move(onContinue), std::move(onComplete), true);
}

void UiAnimator::Begin(const std::string& name, Callback onContinue, Callback onComplete, bool hide) {
    Play(name);
    // With no callbacks there is nothing to time, and a wait left by an earlier call keeps running
    // with its own callbacks.
    if (!onContinue && !onComplete) return;
    if (_current) StopRoutine(_current);
    _current = engine::Routine();
    _onContinue = std::move(onContinue);
    if (gameObject()->activeInTree()) {
        _current = StartRoutine(Wait(std::move(onComplete)));
    } else if (hide) {
        Callback onContinueNow = std::move(_onContinue);
        _onContinue = nullptr;
        if (onContinueNow) onContinueNow();
        if (onComplete) onComplete();
    }
}

engine::Routine UiAnimator::Wait(Callback onComplete) {
    // The Animator needs a frame to enter the requested state; read sooner, the length could be
    // that of the previous state.
    co_await engine::WaitFrame();
    float length = _animator ? _animator->GetCurrentStateLength() : 0.0f;
    co_await engine::WaitRealSeconds(length);
    // Cleared before the callbacks, because one of them may begin the next animation and its new
    // handle must not be wiped.
    _current = engine::Routine();
    Callback onContinue = std::move(_onContinue);
    _onContinue = nullptr;
    // Empty when the clip event came first: in a 0.5 second state with the event at 0.3,
    // onContinue has run at 0.3 and only onComplete is left.
    if (onContinue) onContinue();
    if (onComplete) onComplete();
}

void UiAnimator::AnimationEventComplete() {
    if (!_current || !_onContinue) return;
    Callback onContinue = std::move(_onContinue);
    _onContinue = nullptr;
    onContinue();
}

void UiAnimator::OnAnimationEvent(const std::string& function) {
    if (function == "AnimationEventComplete") AnimationEventComplete();
}

void UiAnimator::OnDisable() {
    StopAllRoutines();
    _current = engine::Routine();
    if (_type == Type::Trigger && _animator) {
        // A trigger the Animator has not consumed would stay set and could fire after the object
        // is enabled again.
        _animator->ResetTrigger(_animationShowName);
        _animator->ResetTrigger(_animationHideName);
    }
}

} // namespace Sources::UI
