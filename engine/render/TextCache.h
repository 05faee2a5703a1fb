#pragma once
// TextCache: text labels set by SDL2_ttf into white-on-transparent textures (tinted when drawn),
// kept while they are drawn and freed once unused for a while. An outlined label is one texture in
// its own colours: the glyphs in the face colour blended over their stroke in the outline colour. Fonts are TrueType files by
// resource name (<content>/fonts/<name>.ttf; a content path inside fonts/), or DejaVu Sans for an
// empty name; a refused name or a missing font is logged once as a warning (naming it) and DejaVu
// Sans is used instead.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <epoxy/gl.h>

#include "engine/math/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

/// An outline round the glyphs: width pixels (none when 0 or less), the glyphs in face's colour
/// and the outline in outline's colour and alpha.
struct TextOutline {
    int width = 0;
    Color face{1, 1, 1, 1};
    Color outline{0, 0, 0, 1};
};

/// A set label. The texture keeps only the columns with ink of the label's block (as wide as the
/// wrap width when lines are broken) and its outline; it lies left and bottom pixels right and up
/// from the block's bottom-left corner (negative for an outline reaching out past the block).
struct TextTexture {
    GLuint id = 0;
    int width = 0;   // pixels of the texture
    int height = 0;
    int blockWidth = 0;   // pixels of the block, which the alignment places
    int blockHeight = 0;
    int left = 0;
    int bottom = 0;
    int lastUsedFrame = 0;
};

class TextCache {
public:
    /// Needs a current GL context; content is the content folder.
    explicit TextCache(std::string content);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The texture of text in font at pixelSize pixels, lines broken at wrapWidth pixels (0: only
    /// at "\n") and aligned within the block, outlined as asked (the face colour's alpha is left to
    /// the tint); nullptr for empty text or when no font opens.
    const TextTexture* Get(const std::string& font, int pixelSize, int wrapWidth, TextAlign align, const std::string& text,
                           int frame, const TextOutline& outline = {});
    /// Frees the textures not used during the last unusedFrames frames.
    void Collect(int frame, int unusedFrames);

private:
    TTF_Font* Font(const std::string& name, int pixelSize);
    // font, size, wrap width, alignment, outline width, face and outline colours (0 when plain), text
    using Key = std::tuple<std::string, int, int, int, int, uint32_t, uint32_t, std::string>;
    std::string _content;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<Key, TextTexture> _texts;
};

} // namespace engine
