#pragma once
// TextCache: text labels set by SDL2_ttf into white-on-transparent textures (tinted when drawn),
// kept while they are drawn and freed once unused for a while. Fonts are TrueType files by
// resource name (<content>/fonts/<name>.ttf; a content path inside fonts/), or DejaVu Sans for an
// empty name; a refused name or a missing font is logged once as a warning (naming it) and DejaVu
// Sans is used instead.
#include <map>
#include <string>
#include <tuple>

#include <epoxy/gl.h>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextTexture {
    GLuint id = 0;
    int width = 0;   // pixels
    int height = 0;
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
    /// at "\n") and aligned within the block; nullptr for empty text or when no font opens.
    const TextTexture* Get(const std::string& font, int pixelSize, int wrapWidth, TextAlign align, const std::string& text,
                           int frame);
    /// Frees the textures not used during the last unusedFrames frames.
    void Collect(int frame, int unusedFrames);

private:
    TTF_Font* Font(const std::string& name, int pixelSize);
    using Key = std::tuple<std::string, int, int, int, std::string>;
    std::string _content;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::map<Key, TextTexture> _texts;
};

} // namespace engine
