/*
 * Adds one-shot closing events to UiControl's hide and disable steps.
 */
#include "game/ui/UiWindow.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Sources::UI::UiWindow, "UiWindow")

namespace Sources::UI {

void UiWindow::Reflect(engine::Fields<UiWindow>& f) { f.Inherit<UiControl>(); }

void UiWindow::OnHide() {
    // Copied and cleared before raising, so a handler that subscribes again is kept for the next
    // hide.
    engine::Event<> subscribers = OnClosing;
    OnClosing.Clear();
    subscribers.Raise();
}

void UiWindow::OnDisable() {
    UiControl::OnDisable();
    engine::Event<> subscribers = OnClose;
    OnClose.Clear();
    subscribers.Raise();
}

} // namespace Sources::UI
