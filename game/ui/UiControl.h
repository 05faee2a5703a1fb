#pragma once
// UiControl: the base of every screen and window. It switches its scene object on and off, blocks
// input while it animates, keeps a safe-area panel inside the device's safe area, and hands the
// show and hide animations to an IAnimator on the same object.
//
// Show: active, non-interactable, animated → (the animation's continue point) OnShown:
// interactable, not animated. Hide: non-interactable, animated, OnHide → (the animation's end)
// inactive → not animated. Without an animator a control shows at once, and a hide leaves it
// active (only an animator's end deactivates it).
//
// Designer field: _safeArea (the panel to keep inside the safe area; may be empty). Every screen and
// window carries a CanvasGroup on its own object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/ui/IControl.h"

namespace engine {
template <class C>
class Fields;
class RectTransform;
class CanvasGroup;
} // namespace engine

namespace Sources::UI {

class IAnimator;

class UiControl : public engine::Component, public virtual IControl {
public:
    /// Declares the designer field _safeArea.
    static void Reflect(engine::Fields<UiControl>& f);

    using IControl::Hide;
    using IControl::Show;
    bool IsActive() const override;
    bool IsAnimated() const override { return _animated; }
    /// Sets the panel's anchors to the safe area's left and right insets (full height).
    void UpdateSafeArea() override;
    /// Activates the control over its siblings and plays its show animation; onComplete runs at
    /// the animation's continue point (at once without an animator).
    void Show(Callback onComplete) override;
    /// Plays the hide animation; onComplete runs at its continue point (at once without an
    /// animator); the object deactivates at the animation's end.
    void Hide(Callback onComplete) override;
    /// A routine that ends once the control's object is inactive.
    engine::Routine WaitForClosing();

    /// The animator on the same object, or nullptr.
    IAnimator* Animator();
    /// The canvas group on the same object, or nullptr.
    engine::CanvasGroup* CanvasGroup();
    /// The safe-area panel's anchors.
    engine::Vec2 SafeAnchorMin() const;
    engine::Vec2 SafeAnchorMax() const;

    /// Not animated any more.
    void OnDisable() override;
    /// Unregisters from the UI module.
    void OnDestroy() override;

protected:
    /// The show reached its continue point: interactable again, not animated.
    virtual void OnShown();
    /// A hide has begun.
    virtual void OnHide() {}
    /// Calls method on this control at each click of button (an unset button is skipped); the
    /// control owns the subscription, so a destroyed control is never called.
    template <class T>
    void SubscribeClick(const engine::Ref<engine::Button>& button, void (T::*method)()) {
        if (button) button->onClick.Subscribe(static_cast<T*>(this), method);
    }

    bool _animated = false;

private:
    engine::Ref<engine::RectTransform> _safeArea;
    engine::Ref<IAnimator> _cacheAnimator;
    engine::Ref<engine::CanvasGroup> _cacheCanvasGroup;
};

} // namespace Sources::UI
