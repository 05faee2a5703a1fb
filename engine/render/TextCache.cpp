/*
 * Turns strings into GL textures and keeps them by everything that shapes their pixels. Get looks
 * for a finished label first; on a miss it obtains an open font from Font, has SDL_ttf draw the
 * text, flips the rows and uploads them. Each Get stamps the label with the caller's frame number,
 * and Collect compares those stamps with the current frame to decide what to free, so both need
 * the same frame counter.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include <SDL_ttf.h>

#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/data/ContentPath.h"

namespace engine {

namespace {
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TextCache::TextCache(std::string content) : _content(std::move(content)) {
    // A failed start is only logged: fonts then fail to open and Get returns nullptr.
    if (TTF_Init() != 0) Log::Error("Text cannot be drawn: SDL_ttf does not start ({})", TTF_GetError());
}

TextCache::~TextCache() {
    // Deleting textures needs the GL context to be still current. The fonts are closed before
    // TTF_Quit, which shuts down the library they belong to.
    for (auto& [key, text] : _texts) glDeleteTextures(1, &text.id);
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

// Opens a font once per name and size. The outcome is stored even when it is null, so a font that
// cannot be opened is not tried again for each label.
TTF_Font* TextCache::Font(const std::string& name, int pixelSize) {
    auto key = std::make_pair(name, pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!name.empty()) {
        // Shared by all calls, so a font asked for in several sizes, each with its own entry in
        // _fonts, is still warned about once.
        static std::set<std::string> warned;
        try {
            std::string file = ContentFile((std::filesystem::path(_content) / "fonts").string(), name, ".ttf");
            font = TTF_OpenFont(file.c_str(), pixelSize);
            if (!font && warned.insert(file).second) Log::Warning("{}: cannot open the font ({}); using DejaVu Sans", file, TTF_GetError());
        } catch (const DataError& e) {
            if (warned.insert(name).second) Log::Warning("font {}; using DejaVu Sans", e.what());
        }
    }
    // Reached with no font for an empty name, a refused name and a file that does not open alike.
    if (!font) font = TTF_OpenFont(kDefaultFont, pixelSize);
    if (!font) Log::Error("{}: cannot open the default font ({})", kDefaultFont, TTF_GetError());
    return _fonts[key] = font;
}

const TextTexture* TextCache::Get(const std::string& font, int pixelSize, int wrapWidth, TextAlign align, const std::string& text,
                                  int frame) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Colour is no part of the key: the text is drawn white and tinted later, so one texture
    // serves all tints.
    Key key{font, pixelSize, wrapWidth, static_cast<int>(align), text};
    if (auto it = _texts.find(key); it != _texts.end()) {
        it->second.lastUsedFrame = frame;
        return &it->second;
    }
    TTF_Font* ttf = Font(font, pixelSize);
    if (!ttf) return nullptr;
    // The alignment is a setting of the font object, which labels of the same font and size share,
    // so it is set anew before each rendering.
    TTF_SetFontWrappedAlign(ttf, align == TextAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                 : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                             : TTF_WRAPPED_ALIGN_LEFT);
    // A negative width counts as 0; cast straight to unsigned it would become a huge wrap width.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(ttf, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                           static_cast<Uint32>(std::max(0, wrapWidth)));
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    // Rows bottom-up for GL, honouring the surface's pitch.
    std::vector<unsigned char> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    for (int row = 0; row < rgba->h; ++row)
        std::copy_n(source + static_cast<size_t>(row) * static_cast<size_t>(rgba->pitch), static_cast<size_t>(rgba->w) * 4,
                    pixels.data() + static_cast<size_t>(rgba->h - 1 - row) * static_cast<size_t>(rgba->w) * 4);
    // The size is copied now because the surface is freed on the next line.
    TextTexture texture{0, rgba->w, rgba->h, frame};
    SDL_FreeSurface(rgba);
    glGenTextures(1, &texture.id);
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // A texture's default minifying filter expects mipmaps, and only level 0 is uploaded here, so
    // the texture would be incomplete without the filter set below.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Text is drawn texel for pixel (UiRenderer), where the nearest texel is what a linear filter
    // gives too, at less cost.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Entries of a std::map stay where they are when others come and go, so the pointer holds
    // until Collect frees this label or the cache is destroyed.
    return &(_texts[key] = texture);
}

void TextCache::Collect(int frame, int unusedFrames) {
    for (auto it = _texts.begin(); it != _texts.end();) {
        // With unusedFrames 60, a label last used in frame 100 is kept in frame 160 and freed in
        // frame 161. Pointers that Get returned for it end with it.
        if (frame - it->second.lastUsedFrame > unusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
