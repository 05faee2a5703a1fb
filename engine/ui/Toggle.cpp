/*
 * Keeps an on/off state and mirrors it by enabling or disabling the mark. A click goes through
 * SetIsOn, which updates the mark before raising the event, so listeners find state and mark
 * already in agreement.
 */
#include "engine/ui/Toggle.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Reflect(Fields<Toggle>& f) {
    f.Inherit<Selectable>();
    f("isOn", &Toggle::_isOn);
    f("graphic", &Toggle::graphic);
}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowState();
}

void Toggle::OnEnable() { ShowState(); }

void Toggle::ShowState() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

} // namespace engine

ENGINE_COMPONENT(engine::Toggle, "Toggle")
