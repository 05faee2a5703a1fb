#pragma once
// HorizontalSelectorWidget: the throw-force bar. While active, a pointer sweeps from end to end of
// the bar and back (_speed hundredths of the bar's width per second, from an end chosen at random);
// a press on the widget picks 1 − |pointer x / half width|: 1 at the centre, 0 at either end. The
// pick is raised, the sweep stops with the pointer back at the centre, and (with
// _disableObjAfterSelected) the widget's object is deactivated. A press while idle picks nothing.
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace Sources {

class HorizontalSelectorWidget : public engine::Component, public engine::IPointerDownHandler {
public:
    /// Raised with each pick, in [0, 1].
    engine::Event<float> OnSelectEvent;

    static void Reflect(engine::Fields<HorizontalSelectorWidget>& f) {
        f("_activeArea", &HorizontalSelectorWidget::_activeArea);
        f("_pointer", &HorizontalSelectorWidget::_pointer);
        f("_disableObjAfterSelected", &HorizontalSelectorWidget::_disableObjAfterSelected);
        f("_speed", &HorizontalSelectorWidget::_speed);
    }

    /// True while the pointer sweeps.
    bool WasActive() const { return _wasActive; }
    /// Sets the sweep speed (hundredths of the bar's width per second).
    void Bind(float speed) { _speed = speed; }
    /// Starts the sweep from one end (activate) or stops it with the pointer centred; nothing when
    /// it already is so. Starting needs the widget's object active.
    void ActivateSelector(bool activate);

    /// Measures the bar.
    void OnCreate() override;
    /// Stops the sweep.
    void OnDisable() override { ActivateSelector(false); }
    /// A press picks the pointer's value while the sweep runs.
    void OnPointerDown(const engine::PointerEvent& event) override;

private:
    void CacheValues();
    void ResetPointerPosition();
    void SetRandomPointerPosition();
    float GetCurrentValue(bool inverted) const;
    float GetDelta(bool toRightDirection) const;
    bool IsRightDirection();
    engine::Routine SelectorProcess();

    engine::Ref<engine::RectTransform> _activeArea;
    engine::Ref<engine::RectTransform> _pointer;
    bool _disableObjAfterSelected = true;
    float _speed = 50;
    float _widthActiveArea = 0;
    float _minPosPointer = 0;
    float _maxPosPointer = 0;
    bool _currDirIsRight = false;
    bool _wasActive = false;
};

} // namespace Sources
