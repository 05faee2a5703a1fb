/*
 * Turns a press and its drags into a two-axis input and moves the knob to match. A press records
 * the centre and places the base before Follow runs, since Follow measures the pointer from that
 * centre; drags run Follow again, and Release zeroes the input. The stored input stays unsnapped:
 * Horizontal and Vertical snap it as they are read, so the knob still moves smoothly with snapping
 * on.
 */
#include "engine/ui/DynamicJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void DynamicJoystick::Reflect(Fields<DynamicJoystick>& f) {
    f("handleRange", &DynamicJoystick::handleRange);
    f("deadZone", &DynamicJoystick::deadZone);
    f("axisOptions", &DynamicJoystick::axisOptions);
    f("snapX", &DynamicJoystick::snapX);
    f("snapY", &DynamicJoystick::snapY);
    f("background", &DynamicJoystick::background);
    f("handle", &DynamicJoystick::handle);
}

float DynamicJoystick::Horizontal() const {
    return snapX ? Snap(_input.x, true) : _input.x;
}

float DynamicJoystick::Vertical() const {
    return snapY ? Snap(_input.y, false) : _input.y;
}

Vec2 DynamicJoystick::Direction() const { return Vec2(Horizontal(), Vertical()); }

Vec2 DynamicJoystick::Range() const {
    const RectTransform* base = background.Get();
    if (!base) return Vec2(0);
    Rect r = base->rect();
    return Vec2(r.width, r.height) * 0.5f * handleRange;
}

float DynamicJoystick::Snap(float value, bool horizontal) const {
    // Returning here also keeps a zero vector away from normalize below: a non-zero value means
    // that _input is non-zero.
    if (value == 0) return 0;
    float sign = value > 0 ? 1.0f : -1.0f;
    if (axisOptions != AxisOptions::Both) return sign;
    // Degrees between the input and straight up.
    float angle = std::acos(std::clamp(glm::normalize(_input).y, -1.0f, 1.0f)) * Rad2Deg;
    // Input (0.3, 0.9) lies about 18° from up, so horizontal reads 0 and vertical 1; at (0.5, 0.5)
    // the angle is 45° and both read 1.
    if (horizontal) return angle < 22.5f || angle > 157.5f ? 0 : sign;
    return angle > 67.5f && angle < 112.5f ? 0 : sign;
}

void DynamicJoystick::Follow(Vec2 screen) {
    Vec2 range = Range();
    Vec2 offset = static_cast<RectTransform*>(transform())->ScreenToLocalPoint(screen) - _baseCenter;
    Vec2 input(range.x > 0 ? offset.x / range.x : 0, range.y > 0 ? offset.y / range.y : 0);
    if (axisOptions == AxisOptions::Horizontal) input.y = 0;
    if (axisOptions == AxisOptions::Vertical) input.x = 0;
    float length = glm::length(input);
    // The dead zone cuts off without rescaling: with 0.2, a length of 0.2 gives 0 and 0.25 stays
    // 0.25.
    if (length <= deadZone) input = Vec2(0);
    else if (length > 1) input /= length;
    _input = input;
    if (RectTransform* knob = handle.Get()) {
        knob->anchoredPosition = input * range;
        knob->SyncLayout();
    }
}

void DynamicJoystick::Release() {
    _held = false;
    _input = Vec2(0);
    if (RectTransform* knob = handle.Get()) {
        knob->anchoredPosition = Vec2(0);
        knob->SyncLayout();
    }
    if (RectTransform* base = background.Get()) base->gameObject()->SetActive(false);
}

void DynamicJoystick::OnPointerDown(const PointerEvent& event) {
    _held = true;
    _baseCenter = static_cast<RectTransform*>(transform())->ScreenToLocalPoint(event.position);
    if (RectTransform* base = background.Get()) {
        base->gameObject()->SetActive(true);
        // The base is placed in its parent's space, which can differ from the joystick's own, so
        // the pointer is converted again there.
        const auto* holder = AsRectTransform(base->parent());
        Vec2 at = holder ? holder->ScreenToLocalPoint(event.position) : _baseCenter;
        base->anchoredPosition = at - base->AnchorReference();
        base->SyncLayout();
    }
    Follow(event.position);
}

void DynamicJoystick::OnDrag(const PointerEvent& event) {
    // Drops drags that arrive after OnDisable has ended the press.
    if (_held) Follow(event.position);
}

void DynamicJoystick::OnPointerUp(const PointerEvent&) { Release(); }

// Follow and OnPointerDown cast the transform without a check, so it must be a RectTransform
// before the first event.
void DynamicJoystick::OnCreate() { RequireRectTransform(gameObject()); }

void DynamicJoystick::Start() {
    if (RectTransform* base = background.Get()) base->gameObject()->SetActive(false);
    else Log::Error("DynamicJoystick '{}': no background is set; its axes stay at 0", gameObject()->name);
}

void DynamicJoystick::OnDisable() {
    if (_held) Release();
}

} // namespace engine

ENGINE_COMPONENT(engine::DynamicJoystick, "DynamicJoystick")
