/*
 * Turns pointer positions and numbers into a constrained value and lays out the fill and handle
 * from it. Presses and drags become a fraction along the rectangle, pass through
 * SetNormalizedValue to SetValue, and reach UpdateVisuals before listeners hear of a change.
 * Loaded data is written straight to _value, so reads go through value(), which constrains it
 * again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
int AxisOf(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }
} // namespace

void Slider::Reflect(Fields<Slider>& f) {
    f.Inherit<Selectable>();
    f("minValue", &Slider::minValue);
    f("maxValue", &Slider::maxValue);
    f("wholeNumbers", &Slider::wholeNumbers);
    f("value", &Slider::_value);
    f("direction", &Slider::direction);
    f("fillRect", &Slider::fillRect);
    f("handleRect", &Slider::handleRect);
}

float Slider::Constrain(float v) const {
    // The limits are sorted because std::clamp needs low before high: minValue 10 with maxValue 0
    // still clamps to 0..10.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

float Slider::value() const { return Constrain(_value); }

void Slider::SetValue(float v) {
    // Compared as constrained: a loaded 5 with maxValue 1 counts as 1, so setting 1 raises
    // nothing.
    float before = value();
    SetValueWithoutNotify(v);
    if (_value != before) onValueChanged.Raise(_value);
}

void Slider::SetValueWithoutNotify(float v) {
    _value = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const { return InverseLerp(minValue, maxValue, value()); }

void Slider::SetNormalizedValue(float fraction) { SetValue(LerpUnclamped(minValue, maxValue, Clamp01(fraction))); }

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::OnPointerDown(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event.position); }

void Slider::SetFromPointer(Vec2 screen) {
    const RectTransform* rt = rectTransform();
    if (!IsInteractable() || !rt) return;
    int axis = AxisOf(direction);
    Rect r = rt->rect();
    float start = axis == 0 ? r.x : r.y;
    float extent = axis == 0 ? r.width : r.height;
    if (extent <= 0) return;
    float fraction = (rt->ScreenToLocalPoint(screen)[axis] - start) / extent;
    // Reversed directions count from the far end: on a RightToLeft slider 200 wide, a press 50
    // from the left gives 1 - 0.25 = 0.75.
    SetNormalizedValue(Reversed(direction) ? 1 - fraction : fraction);
}

void Slider::UpdateVisuals() {
    int axis = AxisOf(direction);
    float n = normalizedValue();
    bool reversed = Reversed(direction);
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = Vec2(0);
        fill->anchorMax = Vec2(1);
        // For n = 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1 - n : 0;
        fill->anchorMax[axis] = reversed ? 1 : n;
        fill->SyncLayout();
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = Vec2(0);
        handle->anchorMax = Vec2(1);
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1 - n : n;
        handle->SyncLayout();
    }
}

} // namespace engine

ENGINE_COMPONENT(engine::Slider, "Slider")
