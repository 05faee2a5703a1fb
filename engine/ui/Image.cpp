/*
 * Registers an image's designer fields and keeps its fill fraction in range; how the sprite is
 * drawn is not decided here.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"

namespace engine {

void Image::Reflect(Fields<Image>& f) {
    f.Inherit<Graphic>();
    f("sprite", &Image::sprite);
    f("imageType", &Image::imageType);
    f("fillMethod", &Image::fillMethod);
    f("fillOrigin", &Image::fillOrigin);
    // Bound to the raw member, bypassing SetFillAmount, which is why the getter clamps too.
    f("fillAmount", &Image::_fillAmount);
    f("fillClockwise", &Image::fillClockwise);
    f("preserveAspect", &Image::preserveAspect);
}

float Image::fillAmount() const { return std::clamp(_fillAmount, 0.0f, 1.0f); }

void Image::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

} // namespace engine

ENGINE_COMPONENT(engine::Image, "Image")
