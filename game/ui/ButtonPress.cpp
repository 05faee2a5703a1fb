/*
 * Swaps a button's face between its rest and pressed look, with _pressed making sure a press is
 * applied once and undone once. The rest colour is taken from the image at each press, and both
 * pointer up and disabling end in Release.
 */
#include "game/ui/ButtonPress.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Sources::UI {

void ButtonPress::Reflect(engine::Fields<ButtonPress>& f) {
    f.Required("_face", &ButtonPress::_face);
    f("_pressedScale", &ButtonPress::_pressedScale);
    f("_pressedShade", &ButtonPress::_pressedShade);
}

void ButtonPress::OnPointerDown(const engine::PointerEvent&) {
    const auto* button = GetComponent<engine::Button>();
    // A repeated press must stop here, or the darkened colour would be saved as the rest colour.
    if (_pressed || (button && !button->IsInteractable())) return;
    _pressed = true;
    _face->SetLocalScale(engine::Vec3(_pressedScale, _pressedScale, 1));
    if (auto* image = _face->GetComponent<engine::Image>()) {
        _restColor = image->color;
        image->color = engine::Color(engine::Vec3(_restColor) * _pressedShade, _restColor.a);
    }
}

void ButtonPress::OnPointerUp(const engine::PointerEvent&) { Release(); }

void ButtonPress::OnDisable() { Release(); }

void ButtonPress::Release() {
    if (!_pressed || !_face) return;
    _pressed = false;
    // The scale is set to 1 rather than to a saved value, so a face with another resting scale
    // does not get it back.
    _face->SetLocalScale(engine::Vec3(1));
    if (auto* image = _face->GetComponent<engine::Image>()) image->color = _restColor;
}

} // namespace Sources::UI

ENGINE_COMPONENT(Sources::UI::ButtonPress, "ButtonPress")
