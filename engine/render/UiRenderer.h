#pragma once
// UiRenderer: draws the UI canvases over the 3D view, every enabled graphic in the UI system's draw
// order (UiSystem::CollectGraphics) at its rectangle's screen corners, in its effective colour (so
// canvas groups fade it; a fully transparent one draws nothing): images as their shape
// (ImageGeometry.h) with their sprite, text labels set by SDL2_ttf inside their rectangle.
#include <vector>

#include "engine/render/ImageGeometry.h"
#include "engine/render/RenderStats.h"

namespace engine {

class Graphic;
class Image;
class RectTransform;
class Text;
class TextCache;
class TextureCache;
class TriangleBatch;
class World;

class UiRenderer {
public:
    UiRenderer(TextureCache& textures, TextCache& texts, TriangleBatch& batch);

    /// Draws the world's canvases over a screen of width × height pixels.
    void Draw(World& world, int width, int height, int frame, RenderStats& stats);

private:
    void DrawImage(const Image& image, const RectTransform& rect, const Color& color);
    void DrawText(const Text& text, const RectTransform& rect, const Color& color, int frame);

    TextureCache& _textures;
    TextCache& _texts;
    TriangleBatch& _batch;
    std::vector<Graphic*> _graphics;
    std::vector<ImagePoint> _points;
};

} // namespace engine
