#pragma once
// UiAnimationFadeTween: shows and hides by fading the opacity of the CanvasGroup on the same object,
// in real time (it runs while the time scale is 0). Also the dimming overlay behind windows. A full
// fade lasts _duration seconds; a hide deactivates the object at its end. Starting a fade cancels
// the running one (its callbacks are dropped), and so does disabling.
//
// Designer field (default in brackets): _duration [0.33] seconds of real time.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/IAnimator.h"

namespace engine {
template <class C>
class Fields;
class CanvasGroup;
} // namespace engine

namespace Sources::UI {

class UiAnimationFadeTween : public engine::Component, public IAnimator {
public:
    /// Declares the designer field _duration.
    static void Reflect(engine::Fields<UiAnimationFadeTween>& f);

    void PlayShow() override;
    void PlayHide() override;
    /// Activates the object and fades to opacity 1.
    void PlayShow(Callback onContinue, Callback onComplete) override;
    /// Fades to opacity 0 and deactivates the object; on an inactive object both callbacks run at once.
    void PlayHide(Callback onContinue, Callback onComplete) override;

    /// Finds the canvas group and sets its opacity to 0.
    void OnCreate() override;
    /// Drops the running fade.
    void OnDisable() override;

private:
    engine::Routine Fade(float target, Callback onContinue, Callback onComplete);

    float _duration = 0.33f;
    engine::Ref<engine::CanvasGroup> _canvas;
};

} // namespace Sources::UI
