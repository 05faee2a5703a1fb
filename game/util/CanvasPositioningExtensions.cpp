/*
 * Converts positions to canvas units by way of view coordinates, where both axes run from 0 to 1
 * across the view. World points get there through a camera, screen pixels by division by the
 * screen size, and both then share ViewportToCanvasPosition. Nothing is stored: camera, screen and
 * canvas sizes are read at each call, and the result's z is 0.
 */
#include "game/util/CanvasPositioningExtensions.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Game::Utils {

engine::Vec3 CanvasPositioningExtensions::WorldToCanvasPosition(const engine::Canvas& canvas, engine::Vec3 worldPosition,
                                                                const engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main(canvas.gameObject()->world());
    if (!camera) return engine::Vec3(0);
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(worldPosition));
}

engine::Vec3 CanvasPositioningExtensions::ViewportToCanvasPosition(const engine::Canvas& canvas,
                                                                   engine::Vec3 viewportPosition) {
    const engine::Rect size = canvas.rectTransform()->rect();
    // Subtracting 0.5 moves the origin to the centre: on a 1000 × 2000 canvas, (0.75, 0.25) gives
    // (250, -500).
    return engine::Vec3((viewportPosition.x - 0.5f) * size.width, (viewportPosition.y - 0.5f) * size.height, 0);
}

engine::Vec3 CanvasPositioningExtensions::ScreenToCanvasPosition(const engine::Canvas& canvas, engine::Vec3 screenPosition) {
    const engine::Vec3 viewport(screenPosition.x / static_cast<float>(engine::Screen::width()),
                                screenPosition.y / static_cast<float>(engine::Screen::height()), 0);
    return ViewportToCanvasPosition(canvas, viewport);
}

} // namespace Game::Utils
