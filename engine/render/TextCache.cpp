#include "engine/render/TextCache.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/data/ContentPath.h"

namespace engine {

namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

/// How much of each pixel of a set label its glyphs cover (0 to 255), rows from the top.
struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> alpha;

    /// The coverage at column x, row y; nothing outside.
    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return static_cast<float>(alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]) / 255;
    }
    /// The first column with ink and one past the last, moved right by shift; (shift, shift) when
    /// there is none.
    std::pair<int, int> InkColumns(int shift) const {
        int first = width, last = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (alpha[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] > 0) {
                    first = std::min(first, x);
                    last = std::max(last, x + 1);
                }
        return first < last ? std::make_pair(first + shift, last + shift) : std::make_pair(shift, shift);
    }
};

/// Sets text in font, lines broken at wrapWidth pixels (0: only at "\n"); empty when SDL_ttf cannot.
Coverage Set(TTF_Font* font, TextAlign align, const std::string& text, int wrapWidth) {
    TTF_SetFontWrappedAlign(font, align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_LEFT);
    Coverage coverage;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!rendered) return coverage;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(rendered);
    if (!rgba) return coverage;
    coverage.width = rgba->w;
    coverage.height = rgba->h;
    coverage.alpha.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row) {  // honouring the surface's pitch
        const unsigned char* line = source + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) coverage.alpha[static_cast<size_t>(row) * static_cast<size_t>(rgba->w) + static_cast<size_t>(x)] = line[x * 4 + 3];
    }
    SDL_FreeSurface(rgba);
    return coverage;
}

unsigned char Byte(float value) { return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

uint32_t Packed(const Color& c) {
    return static_cast<uint32_t>(Byte(c.r)) << 24 | static_cast<uint32_t>(Byte(c.g)) << 16 | static_cast<uint32_t>(Byte(c.b)) << 8 | Byte(c.a);
}
} // namespace

TextCache::TextCache(std::string content) : _content(std::move(content)) {
    if (TTF_Init() != 0) Log::Error("Text cannot be drawn: SDL_ttf does not start ({})", TTF_GetError());
}

TextCache::~TextCache() {
    for (auto& [key, text] : _texts) glDeleteTextures(1, &text.id);
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* TextCache::Font(const std::string& name, int pixelSize) {
    auto key = std::make_pair(name, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!name.empty()) {
        static std::set<std::string> warned;
        try {
            std::string file = ContentFile((std::filesystem::path(_content) / "fonts").string(), name, ".ttf");
            font = TTF_OpenFont(file.c_str(), pixelSize);
            if (!font && warned.insert(file).second) Log::Warning("{}: cannot open the font ({}); using DejaVu Sans", file, TTF_GetError());
        } catch (const DataError& e) {
            if (warned.insert(name).second) Log::Warning("font {}; using DejaVu Sans", e.what());
        }
    }
    if (!font) font = TTF_OpenFont(kDefaultFont, pixelSize);
    if (!font) Log::Error("{}: cannot open the default font ({})", kDefaultFont, TTF_GetError());
    return _fonts[key] = font;
}

const TextTexture* TextCache::Get(const std::string& font, int pixelSize, int wrapWidth, TextAlign align, const std::string& text,
                                  int frame, const TextOutline& outline) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    const int margin = std::max(0, outline.width);
    const Color face = margin > 0 ? Color(Vec3(outline.face), 1) : Color(1);
    Key key{font, pixelSize, wrapWidth, static_cast<int>(align), margin, margin > 0 ? Packed(face) : 0, margin > 0 ? Packed(outline.outline) : 0, text};
    if (auto it = _texts.find(key); it != _texts.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    TTF_Font* ttf = Font(font, pixelSize);
    if (!ttf) return nullptr;
    const Coverage glyphs = Set(ttf, align, text, wrapWidth);
    if (glyphs.alpha.empty()) return nullptr;
    // The stroked glyphs are set margin pixels further out on every side, their lines broken at the
    // same places when the block is as much wider. The same font strokes them (a font a size costs
    // far more memory than setting its glyphs again).
    Coverage stroke;
    if (margin > 0) {
        TTF_SetFontOutline(ttf, margin);
        stroke = Set(ttf, align, text, wrapWidth > 0 ? wrapWidth + 2 * margin : 0);
        TTF_SetFontOutline(ttf, 0);
    }
    // Only the columns with ink (at least one, so a blank label is kept too), glyphs over their
    // stroke, straight alpha, rows bottom-up for GL.
    auto [first, last] = glyphs.InkColumns(margin);
    if (!stroke.alpha.empty()) {
        auto [strokeFirst, strokeLast] = stroke.InkColumns(0);
        if (strokeFirst < strokeLast) first = std::min(first, strokeFirst), last = std::max(last, strokeLast);
    }
    last = std::max(last, first + 1);
    const int height = std::max(glyphs.height + 2 * margin, stroke.height);
    TextTexture texture{0, last - first, height, glyphs.width, glyphs.height, first - margin, glyphs.height + margin - height, frame};
    std::vector<unsigned char> pixels(static_cast<size_t>(texture.width) * static_cast<size_t>(texture.height) * 4);
    for (int row = 0; row < texture.height; ++row) {
        unsigned char* out = pixels.data() + static_cast<size_t>(texture.height - 1 - row) * static_cast<size_t>(texture.width) * 4;
        for (int x = first; x < last; ++x, out += 4) {
            const float over = glyphs.At(x - margin, row - margin);
            const float under = stroke.At(x, row) * outline.outline.a * (1 - over);
            const float alpha = over + under;
            const Vec3 rgb = alpha > 0 ? (Vec3(face) * over + Vec3(outline.outline) * under) / alpha : Vec3(face);
            out[0] = Byte(rgb.r);
            out[1] = Byte(rgb.g);
            out[2] = Byte(rgb.b);
            out[3] = Byte(alpha);
        }
    }
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Text is drawn texel for pixel (UiRenderer), where the nearest texel is what a linear filter
    // gives too, at less cost.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return &(_texts[key] = texture);
}

void TextCache::Collect(int frame, int unusedFrames) {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (frame - it->second.lastUsedFrame > unusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
