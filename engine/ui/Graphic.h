#pragma once
// Graphic: the base of what a UI element draws (images, text labels): a colour and whether it
// catches the pointer. A renderer draws the enabled graphics of active objects in the UI system's
// draw order (UiSystem::CollectGraphics), each over its RectTransform's screen corners, in its
// EffectiveColor.
//
// Designer fields (defaults in brackets): color [white]; raycastTarget [true].
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class C>
class Fields;
class RectTransform;

class Graphic : public Component, public IRaycastTarget {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<Graphic>& f);

    RectTransform* rectTransform() const;
    /// The colour to draw: color with its alpha multiplied by every canvas group acting on it.
    Color EffectiveColor() const;
    /// True when raycastTarget is set.
    bool IsRaycastTarget() const override { return raycastTarget; }

    /// Gives the object a RectTransform if it has none.
    void OnCreate() override;
};

} // namespace engine
