/*
 * Replaces the chosen coordinates of the object's position with edges of the shared rectangle and
 * writes it back once.
 */
#include "game/util/ScreenAnchor.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "game/util/ScreenRectangle.h"

namespace Sources {

void ScreenAnchor::Start() {
    engine::Vec3 position = transform()->position();
    // With Right and Top on a 2048 × 1024 screen the object lands at x = 10.24, y = 5.12.
    if (_horizontal == AnchorHorizontal::Left) position.x = ScreenRectangle::xMin();
    if (_horizontal == AnchorHorizontal::Right) position.x = ScreenRectangle::xMax();
    if (_vertical == AnchorVertical::Top) position.y = ScreenRectangle::yMax();
    if (_vertical == AnchorVertical::Bottom) position.y = ScreenRectangle::yMin();
    transform()->SetPosition(position);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ScreenAnchor, "ScreenAnchor")
