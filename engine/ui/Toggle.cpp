#include "engine/ui/Toggle.h"

#include "engine/data/ComponentRegistry.h"

namespace engine {

void Toggle::Reflect(Fields<Toggle>& f) {
    f.Inherit<Selectable>();
    f("isOn", &Toggle::_isOn);
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    onValueChanged.Raise(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

} // namespace engine

ENGINE_COMPONENT(engine::Toggle, "Toggle")
