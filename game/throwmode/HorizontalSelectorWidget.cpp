/*
 * Runs the sweep of the force bar as a routine and turns a press into a pick. ActivateSelector is
 * the one switch: OnPointerDown and OnDisable both stop the sweep through it, and _wasActive makes
 * a repeated call harmless. The sweep moves only the pointer's anchoredPosition, which is also
 * where the picked value is read from.
 */
#include "game/throwmode/HorizontalSelectorWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void HorizontalSelectorWidget::OnCreate() { CacheValues(); }

void HorizontalSelectorWidget::CacheValues() {
    _widthActiveArea = _activeArea ? _activeArea->rect().width : 0;
    // Positions are measured from the centre of the bar, so a width of 400 gives a range of -200
    // to 200.
    _minPosPointer = _widthActiveArea * -0.5f;
    _maxPosPointer = _widthActiveArea * 0.5f;
}

void HorizontalSelectorWidget::ActivateSelector(bool activate) {
    if (activate == _wasActive) return;
    if (activate) {
        SetRandomPointerPosition();
        StartRoutine(SelectorProcess());
    } else {
        StopAllRoutines();
        ResetPointerPosition();
    }
    _wasActive = activate;
}

void HorizontalSelectorWidget::ResetPointerPosition() {
    if (_pointer) _pointer->anchoredPosition = {0, 0};
}

void HorizontalSelectorWidget::SetRandomPointerPosition() {
    if (_pointer) _pointer->anchoredPosition = {engine::Random::Range(0, 2) == 1 ? _maxPosPointer : _minPosPointer, 0};
}

float HorizontalSelectorWidget::GetCurrentValue(bool) const {
    // Without a pointer or a measured width the pick counts as full force, which also avoids
    // dividing by zero.
    if (!_pointer || _maxPosPointer == 0) return 1;
    // With a half width of 200, a pointer at -50 gives 1 - 0.25 = 0.75.
    return 1 - std::abs(_pointer->anchoredPosition.x / _maxPosPointer);
}

float HorizontalSelectorWidget::GetDelta(bool toRightDirection) const {
    // Dividing by (100 / width) multiplies by width / 100: at speed 50 and width 400 the pointer
    // covers 200 units per second.
    return (toRightDirection ? 1.0f : -1.0f) * engine::Time::deltaTime() * _speed / (100 / _widthActiveArea);
}

bool HorizontalSelectorWidget::IsRightDirection() {
    const float x = _pointer->anchoredPosition.x;
    // Exact float comparison works here because the clamp in SelectorProcess puts the pointer on
    // the very end value.
    if (x == _minPosPointer && (x == _maxPosPointer || !_currDirIsRight)) _currDirIsRight = true;
    else if (x == _maxPosPointer && _currDirIsRight) _currDirIsRight = false;
    return _currDirIsRight;
}

engine::Routine HorizontalSelectorWidget::SelectorProcess() {
    while (_pointer) {
        engine::Vec2 position = _pointer->anchoredPosition;
        position.x = std::clamp(position.x + GetDelta(IsRightDirection()), _minPosPointer, _maxPosPointer);
        _pointer->anchoredPosition = position;
        co_await engine::WaitFrame();
    }
}

void HorizontalSelectorWidget::OnPointerDown(const engine::PointerEvent&) {
    if (!_wasActive) return;
    // The value must be read before the sweep is stopped, since stopping centres the pointer and
    // would make every pick 1.
    OnSelectEvent.Raise(GetCurrentValue(false));
    ActivateSelector(false);
    if (_disableObjAfterSelected) gameObject()->SetActive(false);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::HorizontalSelectorWidget, "HorizontalSelectorWidget")
