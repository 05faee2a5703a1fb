#pragma once
// Toggle: an on/off switch; a click while interactable flips it.
//
// Designer fields (defaults in brackets), besides Selectable's: isOn [false].
#include "engine/base/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Raised with the new state each time the state changes.
    Event<bool> onValueChanged;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Toggle>& f);

    bool isOn() const { return _isOn; }
    /// Sets the state; onValueChanged is raised only when it changes.
    void SetIsOn(bool on);
    /// Sets the state without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on) { _isOn = on; }

    /// Flips the state when interactable.
    void OnPointerClick(const PointerEvent& event) override;

private:
    bool _isOn = false;
};

} // namespace engine
