#pragma once
// CanvasPositioningExtensions: turns world, view and screen positions into positions on a UI
// canvas, relative to the canvas centre in canvas units, for an element anchored at the centre
// (the runners' floating texts and the boss's health bar use them).
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Canvas;
} // namespace engine

namespace Game::Utils {

class CanvasPositioningExtensions {
public:
    /// A world position seen by the camera (the scene's main camera when camera is null), on the
    /// canvas. Without any camera the canvas centre.
    static engine::Vec3 WorldToCanvasPosition(const engine::Canvas& canvas, engine::Vec3 worldPosition,
                                              const engine::Camera* camera = nullptr);
    /// A view position (x, y from 0 at the bottom-left to 1 at the top-right) on the canvas:
    /// ((x − 0.5) × w, (y − 0.5) × h, 0) with (w, h) the size of the canvas's own rectangle.
    static engine::Vec3 ViewportToCanvasPosition(const engine::Canvas& canvas, engine::Vec3 viewportPosition);
    /// A screen pixel position (bottom-left origin) on the canvas.
    static engine::Vec3 ScreenToCanvasPosition(const engine::Canvas& canvas, engine::Vec3 screenPosition);
};

} // namespace Game::Utils
