/*
 * Settles whether a control may react now, and makes sure at creation that it has the rectangle
 * rectTransform() returns.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Reflect(Fields<Selectable>& f) { f("interactable", &Selectable::interactable); }

bool Selectable::IsInteractable() const {
    // Canvas groups are asked last, only once the control's own state passes.
    return interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Selectable::rectTransform() const { return AsRectTransform(transform()); }

void Selectable::OnCreate() { RequireRectTransform(gameObject()); }

} // namespace engine
