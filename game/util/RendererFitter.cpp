/*
 * Compares the sprite's size with the screen rectangle once and applies a single scale factor
 * chosen by _type.
 */
#include "game/util/RendererFitter.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/SpriteRenderer.h"
#include "game/util/ScreenRectangle.h"

namespace Sources {

void RendererFitter::Start() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    engine::Vec2 size = sprite ? sprite->WorldSize() : engine::Vec2(0);
    // Written as a negated test so that NaN sizes are refused along with zero ones, before the
    // divisions below.
    if (!(size.x > 0 && size.y > 0)) {
        engine::Log::Error("RendererFitter on \"{}\" needs a sprite renderer with a sprite", gameObject()->name);
        return;
    }
    float sx = ScreenRectangle::width() / size.x;
    float sy = ScreenRectangle::height() / size.y;
    // For a 10 by 6 rectangle and a 5 by 2 sprite, sx is 2 and sy is 3: Minimum takes 2, Maximum
    // 3.
    float s = _type == Type::Width    ? sx
              : _type == Type::Height ? sy
              : _type == Type::Minimum ? std::min(sx, sy)
                                       : std::max(sx, sy);
    transform()->SetLocalScale({s, s, 0});
}

} // namespace Sources

ENGINE_COMPONENT(Sources::RendererFitter, "RendererFitter")
