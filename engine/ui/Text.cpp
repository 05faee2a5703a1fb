#include "engine/ui/Text.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::Reflect(Fields<Text>& f) {
    f.Inherit<Graphic>();
    f("text", &Text::text);
    f("font", &Text::font);
    f("fontSize", &Text::fontSize);
    f("alignment", &Text::alignment);
}

float Text::PixelFontSize() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return static_cast<float>(fontSize);
    // The glyphs grow and shrink with the element, as its rectangle does: the scales of the element
    // and its parents below the canvas, times the canvas's own.
    const Canvas* canvas = rt->rootCanvas();
    const Transform* top = canvas ? canvas->transform() : nullptr;
    float scale = 1;
    for (const Transform* t = rt; t && t != top; t = t->parent()) scale *= t->localScale().y;
    return static_cast<float>(fontSize) * scale * rt->ScaleFactor();
}

} // namespace engine

ENGINE_COMPONENT(engine::Text, "Text")
