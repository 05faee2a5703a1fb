#include "engine/ui/Text.h"

#include "engine/data/ComponentRegistry.h"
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
    return static_cast<float>(fontSize) * (rt ? rt->ScaleFactor() : 1.0f);
}

} // namespace engine

ENGINE_COMPONENT(engine::Text, "Text")
