#pragma once
// UiPulse: a button that asks to be pressed. While its object is active, its scale swells and
// settles between 1 and 1 + `_amplitude`, `_rate` times a second of real time, starting from 1
// each time the object is switched on.
//
// Designer fields (defaults in brackets): _amplitude [0.08]; _rate [1.2] pulses per second.
#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources::UI {

class UiPulse : public engine::Component {
public:
    static void Reflect(engine::Fields<UiPulse>& f);

    /// Starts the pulse from scale 1.
    void OnEnable() override;
    /// The pulse's next step.
    void PostUpdate() override;

private:
    float _amplitude = 0.08f;
    float _rate = 1.2f;
    float _elapsed = 0;
};

} // namespace Sources::UI
