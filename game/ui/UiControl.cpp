/*
 * Runs the show and hide sequence that screens and windows inherit. Show activates the object,
 * blocks input and passes OnShown to the animator as part of the continue callback; Hide blocks
 * input and lets the animator's end deactivate the object. _animated is raised by both and lowered
 * by OnShown or OnDisable. Subclasses hook in through OnShown and OnHide.
 */
#include "game/ui/UiControl.h"

#include <cmath>

#include "engine/app/Application.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/app/Game.h"
#include "game/ui/IAnimator.h"

namespace Sources::UI {

void UiControl::Reflect(engine::Fields<UiControl>& f) { f("_safeArea", &UiControl::_safeArea); }

bool UiControl::IsActive() const { return gameObject()->activeSelf(); }

IAnimator* UiControl::Animator() {
    // Looked up on first use, so subclasses need not call a base OnCreate; while none is found,
    // each call searches again.
    if (!_cacheAnimator) _cacheAnimator = GetComponent<IAnimator>();
    return _cacheAnimator.Get();
}

engine::CanvasGroup* UiControl::CanvasGroup() {
    if (!_cacheCanvasGroup) _cacheCanvasGroup = GetComponent<engine::CanvasGroup>();
    return _cacheCanvasGroup.Get();
}

engine::Vec2 UiControl::SafeAnchorMin() const { return _safeArea ? _safeArea->anchorMin : engine::Vec2(0); }

engine::Vec2 UiControl::SafeAnchorMax() const { return _safeArea ? _safeArea->anchorMax : engine::Vec2(0); }

void UiControl::UpdateSafeArea() {
    engine::RectTransform* panel = _safeArea.Get();
    if (!panel) return;
    engine::Rect area = engine::Screen::safeArea();
    if (std::isnan(area.x) || std::isinf(area.x)) {
        engine::Log::Info("Safe area failed");
        return;
    }
    float width = static_cast<float>(engine::Screen::width());
    // Anchors are fractions of the parent, so pixels are divided by the screen width: on a 2000
    // pixel screen, an area at x 100 and 1800 wide gives 0.05 and 0.95.
    panel->anchorMin = engine::Vec2(area.x / width, 0);
    panel->anchorMax = engine::Vec2((area.x + area.width) / width, 1);
}

void UiControl::Show(Callback onComplete) {
    engine::Log::Info("#Show: {}", gameObject()->name);
    _animated = true;
    transform()->SetAsLastSibling();
    gameObject()->SetActive(true);
    engine::CanvasGroup* group = CanvasGroup();
    // Show insists on the group because it must block input during the animation; OnShown and Hide
    // just skip a missing one.
    if (!group) throw engine::InvalidOperationError("UI control " + gameObject()->name + " has no CanvasGroup on its object");
    group->interactable = false;
    if (IAnimator* animator = Animator()) {
        engine::Ref<UiControl> self = this;
        animator->PlayShow(
            [self, onComplete] {
                // OnShown comes first so that onComplete finds the control interactable. If the
                // control was destroyed meanwhile, onComplete still runs.
                if (UiControl* control = self.Get()) control->OnShown();
                if (onComplete) onComplete();
            },
            Callback());
        return;
    }
    OnShown();
    if (onComplete) onComplete();
}

void UiControl::OnShown() {
    if (engine::CanvasGroup* group = CanvasGroup()) group->interactable = true;
    _animated = false;
}

void UiControl::Hide(Callback onComplete) {
    engine::Log::Info("#Hide: {}", gameObject()->name);
    if (engine::CanvasGroup* group = CanvasGroup()) group->interactable = false;
    _animated = true;
    if (IAnimator* animator = Animator()) {
        engine::Ref<engine::GameObject> object = gameObject();
        animator->PlayHide(onComplete, [object] {
            if (engine::GameObject* o = object.Get()) o->SetActive(false);
        });
    } else if (onComplete) {
        onComplete();
    }
    // Runs as soon as the hide has been started, not at its end; UiWindow raises OnClosing from
    // here.
    OnHide();
}

engine::Routine UiControl::WaitForClosing() {
    // Testing the Ref as well ends the wait when the object is destroyed rather than deactivated.
    engine::Ref<engine::GameObject> object = gameObject();
    while (object && object->activeSelf()) co_await engine::WaitFrame();
}

// An animated hide has no other step that lowers the flag; this also covers a show cut short by
// disabling.
void UiControl::OnDisable() { _animated = false; }

void UiControl::OnDestroy() {
    if (Game::UI) Game::UI->Remove(this);
}

} // namespace Sources::UI
