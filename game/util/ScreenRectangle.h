#pragma once
// ScreenRectangle: the world-space rectangle that stands for the visible screen. It is always 20.48
// world units wide (the target width of 2048 pixels at 100 pixels per unit), centred on the world
// origin, and as high as the screen's aspect ratio makes it. It is measured once, from the screen
// size at its first use, and kept: a later change of size or orientation does not move it.
//
// An orthographic camera with CameraSizeFitter shows exactly this rectangle, sprites with
// RendererFitter cover it and objects with ScreenAnchor stick to its edges.
#include <memory>

namespace Sources {

class ScreenRectangle {
public:
    static constexpr int TARGET_WIDTH = 2048;
    static constexpr int TARGET_HEIGHT = 1024;
    /// False: the rectangle is fitted to the target width.
    static constexpr bool FIT_TARGET_HEIGHT = false;

    /// Screen width / screen height in pixels (a screen without area counts as the target's 2:1).
    static float ratio() { return Get()._ratio; }
    static float xMax() { return Get()._xMax; }
    static float xMin() { return Get()._xMin; }
    static float yMax() { return Get()._yMax; }
    static float yMin() { return Get()._yMin; }
    static float width() { return Get()._width; }
    static float height() { return Get()._height; }
    static float halfWidth() { return Get()._halfWidth; }
    static float halfHeight() { return Get()._halfHeight; }

    /// A random x from xMin + offset to xMax - offset, both included.
    static float GetRandomX(float offset);
    /// A random y from yMin + offset to yMax - offset, both included.
    static float GetRandomY(float offset);

    /// Forgets the measured rectangle, so that the next use measures the screen again (a new run
    /// in the same process, tests).
    static void ResetStatics();

private:
    ScreenRectangle();
    static const ScreenRectangle& Get();

    static std::unique_ptr<ScreenRectangle> _rectangle;
    float _ratio;
    float _xMax = 10.24f;
    float _xMin = -10.24f;
    float _yMax;
    float _yMin;
    float _width = 20.48f;
    float _height;
    float _halfWidth = 10.24f;
    float _halfHeight;
};

} // namespace Sources
