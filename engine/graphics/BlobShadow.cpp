/*
 * Works out where an object's ground shadow lies and how strongly it shows.
 */
#include "engine/graphics/BlobShadow.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void BlobShadow::Reflect(Fields<BlobShadow>& f) {
    f("radius", &BlobShadow::radius);
    f("opacity", &BlobShadow::opacity);
    f("groundHeight", &BlobShadow::groundHeight);
    f("fadeHeight", &BlobShadow::fadeHeight);
}

Vec3 BlobShadow::GroundPoint() const {
    Vec3 p = transform()->position();
    return Vec3(p.x, groundHeight, p.z);
}

// With the defaults, an object 1 unit up gives 0.5 * (1 - 1/4) = 0.375. Testing fadeHeight first
// avoids dividing by zero, and a slightly sunken object counts as height 0.
float BlobShadow::CurrentOpacity() const {
    float height = transform()->position().y - groundHeight;
    if (height < -radius || fadeHeight <= 0) return 0;
    return std::clamp(opacity, 0.0f, 1.0f) * Clamp01(1 - std::max(height, 0.0f) / fadeHeight);
}

} // namespace engine

ENGINE_COMPONENT(engine::BlobShadow, "BlobShadow")
