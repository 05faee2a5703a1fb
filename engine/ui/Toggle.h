#pragma once
// Toggle: an on/off switch; a click while interactable flips it.
//
// Designer fields (defaults in brackets), besides Selectable's: isOn [false]; graphic [none]: the
// mark that shows the state, enabled while the toggle is on and disabled while it is off.
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;

    /// Raised with the new state each time the state changes.
    Event<bool> onValueChanged;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Toggle>& f);

    bool isOn() const { return _isOn; }
    /// Sets the state; onValueChanged is raised only when it changes.
    void SetIsOn(bool on);
    /// Sets the state without raising onValueChanged.
    void SetIsOnWithoutNotify(bool on);

    /// Flips the state when interactable.
    void OnPointerClick(const PointerEvent& event) override;
    /// Shows the state on the graphic.
    void OnEnable() override;

private:
    void ShowState();

    bool _isOn = false;
};

} // namespace engine
