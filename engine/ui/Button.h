#pragma once
// Button: raises onClick when the pointer goes down and comes up over it while it is interactable.
//
// Designer fields: those of Selectable (interactable [true]).
#include "engine/base/Event.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    /// Raised on each click.
    Event<> onClick;

    /// Declares the designer fields (Selectable's).
    static void Reflect(Fields<Button>& f);

    /// Raises onClick when interactable.
    void OnPointerClick(const PointerEvent& event) override;
};

} // namespace engine
