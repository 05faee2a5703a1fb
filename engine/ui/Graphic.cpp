/*
 * Supplies the colour and rectangle that drawn UI elements share; the colour is combined with the
 * canvas groups anew on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Reflect(Fields<Graphic>& f) {
    f("color", &Graphic::color);
    f("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return AsRectTransform(transform()); }

Color Graphic::EffectiveColor() const {
    Color c = color;
    // Alpha 0.8 under two groups of 0.5 gives 0.2.
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

void Graphic::OnCreate() { RequireRectTransform(gameObject()); }

} // namespace engine
