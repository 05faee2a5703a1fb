/*
 * Switches a background object on and off, through an animator if OnCreate found one and directly
 * if not. Callers are released at the animation's continue point, while the object itself goes
 * inactive only at the end of the hide.
 */
#include "game/ui/UiBackground.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"
#include "game/ui/IAnimator.h"

ENGINE_COMPONENT(Sources::UI::UiBackground, "UiBackground")

namespace Sources::UI {

std::string UiBackground::Name() const { return gameObject()->name; }

bool UiBackground::IsActive() const { return gameObject()->activeSelf(); }

void UiBackground::OnCreate() { _animator = GetComponent<IAnimator>(); }

void UiBackground::Show(Callback onComplete) {
    gameObject()->SetActive(true);
    if (IAnimator* animator = _animator.Get()) {
        animator->PlayShow(onComplete, Callback());
        return;
    }
    if (onComplete) onComplete();
}

void UiBackground::Hide(Callback onComplete) {
    if (IAnimator* animator = _animator.Get()) {
        // The animation can outlast this component, so the callback holds a Ref and does nothing
        // once the background is destroyed.
        engine::Ref<UiBackground> self = this;
        animator->PlayHide(onComplete, [self] {
            if (UiBackground* background = self.Get()) background->OnHide();
        });
        return;
    }
    OnHide();
    if (onComplete) onComplete();
}

void UiBackground::OnHide() { gameObject()->SetActive(false); }

void UiBackground::OnDestroy() {
    // The module pointer may already be null when the background is destroyed.
    if (Game::UI) Game::UI->Remove(this);
}

} // namespace Sources::UI
