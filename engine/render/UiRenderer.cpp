/*
 * Draw gathers the graphics, sets the GL state and passes each visible one to DrawImage or
 * DrawText, which turn it into triangles in screen pixels for the shared batch. Depth testing is
 * off, so the order of the list alone decides what covers what. The blend, depth and cull settings
 * stay as set here on return.
 */
#include "engine/render/UiRenderer.h"

#include <cmath>

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>

#include "engine/app/World.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TriangleBatch.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

UiRenderer::UiRenderer(TextureCache& textures, TextCache& texts, TriangleBatch& batch)
    : _textures(textures), _texts(texts), _batch(batch) {}

void UiRenderer::Draw(World& world, int width, int height, int frame, RenderStats& stats) {
    _graphics.clear();
    world.ui().CollectGraphics(_graphics);
    if (_graphics.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor of one so that coverage adds up: alpha 0.5 over an opaque 1
    // gives 0.5 + 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _batch.Begin(glm::orthoLH_NO(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f), &stats.drawCalls);
    for (Graphic* graphic : _graphics) {
        const RectTransform* rect = graphic->rectTransform();
        Color color = graphic->EffectiveColor();
        if (!rect || color.a <= 0) continue;
        if (const auto* image = dynamic_cast<const Image*>(graphic)) DrawImage(*image, *rect, color);
        else if (const auto* text = dynamic_cast<const Text*>(graphic)) DrawText(*text, *rect, color, frame);
    }
    _batch.Flush();
}

void UiRenderer::DrawImage(const Image& image, const RectTransform& rect, const Color& color) {
    const Texture& sprite = _textures.Sprite(image.sprite);
    // Sprite() falls back to the white texture, so an equal id means there is no picture, and a
    // size of zero is passed on below.
    bool hasSprite = sprite.id != _textures.White().id;
    std::array<Vec2, 4> corners = rect.ScreenCorners();  // bottom-left, top-left, top-right, bottom-right
    // The two edges serve as axes, so a point at (0.5, 0.5) lands in the middle of the rectangle
    // even when it is rotated.
    Vec2 origin = corners[0], across = corners[3] - corners[0], up = corners[1] - corners[0];
    _points.clear();
    ImageTriangles(image, Vec2(glm::length(across), glm::length(up)),
                   hasSprite ? Vec2(static_cast<float>(sprite.width), static_cast<float>(sprite.height)) : Vec2(0), sprite.border,
                   rect.ScaleFactor(), _points);
    _batch.SetTexture(sprite.id);
    for (size_t i = 0; i + 2 < _points.size(); i += 3) {
        auto vertex = [&](const ImagePoint& p) {
            return TriangleBatch::Vertex{Vec3(origin + across * p.rect.x + up * p.rect.y, 0), p.uv, color};
        };
        _batch.AddTriangle(vertex(_points[i]), vertex(_points[i + 1]), vertex(_points[i + 2]));
    }
}

void UiRenderer::DrawText(const Text& text, const RectTransform& rect, const Color& color, int frame) {
    Rect box = rect.ScreenRect();
    // Alignments count row by row, three to a row from the top left: 5 gives column 2 and row 1,
    // the right end of the middle row.
    int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    TextAlign align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    const TextTexture* texture = _texts.Get(text.font, static_cast<int>(std::lround(text.PixelFontSize())),
                                            static_cast<int>(std::lround(box.width)), align, text.text, frame);
    if (!texture) return;
    float w = static_cast<float>(texture->width), h = static_cast<float>(texture->height);
    // Whole pixels keep the glyphs sharp.
    float x = std::round(column == 0 ? box.x : column == 1 ? box.x + (box.width - w) / 2 : box.x + box.width - w);
    // y grows upwards, so the top row subtracts the text height: a box at y 100, 50 high, with
    // text 20 high gives 130 for top, 115 for middle and 100 for bottom.
    float y = std::round(row == 0 ? box.y + box.height - h : row == 1 ? box.y + (box.height - h) / 2 : box.y);
    _batch.SetTexture(texture->id);
    _batch.AddQuad({Vec3(x, y, 0), Vec2(0, 0), color}, {Vec3(x, y + h, 0), Vec2(0, 1), color}, {Vec3(x + w, y + h, 0), Vec2(1, 1), color},
                   {Vec3(x + w, y, 0), Vec2(1, 0), color});
}

} // namespace engine
