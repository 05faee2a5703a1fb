/*
 * Fades a CanvasGroup in or out with one routine at a time and reports the end through two
 * optional callbacks. Starting a fade stops the one in progress, whose pending callbacks are then
 * dropped, and continues from the current alpha.
 */
#include "game/ui/UiAnimationFadeTween.h"

#include "engine/app/Time.h"
#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"

ENGINE_COMPONENT(Sources::UI::UiAnimationFadeTween, "UiAnimationFadeTween")

namespace Sources::UI {

void UiAnimationFadeTween::Reflect(engine::Fields<UiAnimationFadeTween>& f) {
    f("_duration", &UiAnimationFadeTween::_duration);
}

void UiAnimationFadeTween::OnCreate() {
    _canvas = GetComponent<engine::CanvasGroup>();
    if (!_canvas)
        throw engine::InvalidOperationError("UiAnimationFadeTween on " + gameObject()->name + " needs a CanvasGroup on its object");
    _canvas->SetAlpha(0);
}

void UiAnimationFadeTween::PlayShow() { PlayShow(Callback(), Callback()); }

void UiAnimationFadeTween::PlayHide() { PlayHide(Callback(), Callback()); }

void UiAnimationFadeTween::PlayShow(Callback onContinue, Callback onComplete) {
    // The object is activated before the routine starts; a finished hide leaves it inactive.
    gameObject()->SetActive(true);
    StopAllRoutines();
    StartRoutine(Fade(1, std::move(onContinue), std::move(onComplete)));
}

void UiAnimationFadeTween::PlayHide(Callback onContinue, Callback onComplete) {
    StopAllRoutines();
    if (gameObject()->activeInTree()) {
        StartRoutine(Fade(0, std::move(onContinue), std::move(onComplete)));
        return;
    }
    // An inactive object has nothing to fade, so the callbacks run at once and the caller's
    // sequence can go on.
    if (onContinue) onContinue();
    if (onComplete) onComplete();
}

engine::Routine UiAnimationFadeTween::Fade(float target, Callback onContinue, Callback onComplete) {
    float direction = target > 0 ? 1.0f : -1.0f;
    while (_canvas && _canvas->alpha() != target) {
        // Unscaled time keeps the fade moving when game time is paused. With _duration 0.5, a 0.02
        // s frame changes alpha by 0.04, so reversing halfway takes half the time.
        _canvas->SetAlpha(_canvas->alpha() + engine::Time::unscaledDeltaTime() * direction / _duration);
        co_await engine::WaitFrame();
    }
    if (target == 0) gameObject()->SetActive(false);
    if (onContinue) onContinue();
    if (onComplete) onComplete();
}

void UiAnimationFadeTween::OnDisable() { StopAllRoutines(); }

} // namespace Sources::UI
