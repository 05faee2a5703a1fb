#pragma once
// UiBackground: a named background (its object's name). Shown and hidden by the UI module, with
// the IAnimator on its object when there is one; hidden means its object is inactive.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/IBackground.h"

namespace Sources::UI {

class IAnimator;

class UiBackground : public engine::Component, public IBackground {
public:
    using IControl::Hide;
    using IControl::Show;
    /// The object's name.
    std::string Name() const override;
    bool IsActive() const override;
    /// Always false: the module never waits for a background.
    bool IsAnimated() const override { return false; }
    /// Nothing: backgrounds cover the whole screen.
    void UpdateSafeArea() override {}
    /// Activates the object and plays the show animation; onComplete runs at its continue point.
    void Show(Callback onComplete) override;
    /// Plays the hide animation (deactivating at its end); onComplete runs at its continue point.
    void Hide(Callback onComplete) override;

    /// Looks up the animator on the same object.
    void OnCreate() override;
    /// Unregisters from the UI module.
    void OnDestroy() override;

private:
    /// Deactivates the object.
    void OnHide();

    engine::Ref<IAnimator> _animator;
};

} // namespace Sources::UI
