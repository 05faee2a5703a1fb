#pragma once
// UiWindow: a window of the UI module. OnClosing tells its subscribers when a hide begins, OnClose
// when the window has been disabled; each tells its subscribers once and then forgets them.
//
// Designer field: those of UiControl.
#include "engine/base/Event.h"
#include "game/ui/IWindow.h"
#include "game/ui/UiControl.h"

namespace Sources::UI {

class UiWindow : public UiControl, public virtual IWindow {
public:
    /// Declares the designer fields (UiControl's).
    static void Reflect(engine::Fields<UiWindow>& f);

    /// Raised when a hide begins; subscribers are told once.
    engine::Event<> OnClosing;
    /// Raised when the window has been disabled; subscribers are told once.
    engine::Event<> OnClose;

    /// Not animated any more; tells and forgets the OnClose subscribers.
    void OnDisable() override;

protected:
    /// Tells and forgets the OnClosing subscribers.
    void OnHide() override;
};

} // namespace Sources::UI
