/*
 * Registers the button component and passes a click on as onClick only while it is interactable.
 */
#include "engine/ui/Button.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {

void Button::Reflect(Fields<Button>& f) { f.Inherit<Selectable>(); }

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Raise();
}

} // namespace engine

ENGINE_COMPONENT(engine::Button, "Button")
