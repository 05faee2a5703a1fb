#pragma once
// Selectable: the base of the UI controls that react to the pointer (buttons, toggles, sliders).
// A control reacts only while IsInteractable().
//
// Designer fields (defaults in brackets): interactable [true].
#include "engine/core/Component.h"

namespace engine {

template <class C>
class Fields;
class RectTransform;

class Selectable : public Component {
public:
    bool interactable = true;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Selectable>& f);

    /// True when interactable, enabled, on an active object, and every canvas group acting on it
    /// is interactable.
    bool IsInteractable() const;
    RectTransform* rectTransform() const;

    /// Gives the object a RectTransform if it has none.
    void OnCreate() override;
};

} // namespace engine
