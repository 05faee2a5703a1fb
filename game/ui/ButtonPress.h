#pragma once
// ButtonPress: the pressed look of a button. While the pointer that went down on the button is
// held, the button's face (a child that carries its image and label) shrinks to `_pressedScale`
// and its image darkens to `_pressedShade` of its colour; on release both come back. A button
// that is not interactable does not press.
//
// Designer fields (defaults in brackets): _face [required] the face's RectTransform; _pressedScale
// [0.92]; _pressedShade [0.8] (colour channels multiplied, opacity kept).
#include "engine/core/Ref.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Sources::UI {

class ButtonPress : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    static void Reflect(engine::Fields<ButtonPress>& f);

    /// True while the button is held down.
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;
    /// Lets go of a press in progress.
    void OnDisable() override;

private:
    void Release();

    engine::Ref<engine::RectTransform> _face;
    float _pressedScale = 0.92f;
    float _pressedShade = 0.8f;
    bool _pressed = false;
    engine::Color _restColor{1};
};

} // namespace Sources::UI
