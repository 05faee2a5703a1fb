/*
 * Loads PNG files into GL textures on first request and keeps them until the cache is destroyed.
 * Get and Sprite differ in folder, key and wrapping, and both end in Load, which stores a result
 * for failures too. A file that cannot be used yields a copy of the plain white texture, so
 * callers receive something drawable either way. Two round spots are computed at construction
 * instead of being read from files.
 */
#include "engine/render/TextureCache.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include <stb_image.h>

#include "engine/base/Log.h"
#include "engine/base/Errors.h"
#include "engine/data/ContentPath.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordContext.h"

namespace engine {

namespace {

// Expects tightly packed RGBA rows, the bottom one first, and leaves the new texture bound.
GLuint Upload(int width, int height, const unsigned char* rgba, bool repeat, bool mipmaps) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    // The smaller levels are computed from level 0, so this has to follow the upload; the mipmap
    // filter chosen above needs them for a complete texture.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

/// The borders of a nine-slice sprite from its side file, or zero when it has none. A bad side
/// file is logged (naming the file and the place) and gives zero.
Vec4 ReadBorder(const std::string& file) {
    Vec4 border(0);
    try {
        std::optional<Json> json = ReadJsonFile(file);
        // No side file is a normal case and passes without a warning.
        if (!json) return border;
        RecordContext ctx(file, nullptr);
        if (!json->is_object() || !json->contains("border")) throw ctx.Error("expected {\"border\": [left, bottom, right, top]}");
        PathScope scope(ctx, "border");
        ReadNumbers((*json)["border"], &border[0], 4, ctx);
    } catch (const DataError& e) {
        Log::Warning("{}; the sprite is drawn without borders", e.what());
        // Drops anything read before the error, so a border is taken whole or not at all.
        border = Vec4(0);
    }
    return border;
}

} // namespace

TextureCache::TextureCache(std::string content) : _content(std::move(content)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    // With one white texel, every texture coordinate gives white.
    _white.id = Upload(1, 1, white, true, false);
    _softSpot = Spot(0);
    _shadowSpot = Spot(0.5f);
}

// Makes a white disc whose alpha fades from full at the distance core to nothing at the edge, 1
// being half the texture's width. core has to stay below 1, since the fade divides by 1 - core.
Texture TextureCache::Spot(float core) {
    constexpr int kSpot = 64;
    // All bytes start at 255 and only alpha is overwritten below, so the faded rim stays white
    // instead of darkening.
    std::vector<unsigned char> spot(kSpot * kSpot * 4, 255);
    for (int y = 0; y < kSpot; ++y)
        for (int x = 0; x < kSpot; ++x) {
            // The added 0.5 measures from texel centres, which keeps the spot symmetric: columns 0
            // and 63 lie at about -0.984 and 0.984.
            float dx = (static_cast<float>(x) + 0.5f) / kSpot * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSpot * 2 - 1;
            // With core 0.5, a texel at distance 0.75 is half way through the fade: (0.75 - 0.5) /
            // 0.5 = 0.5. Inside the core the value is 0 or less, and in the corners it is above 1.
            float falloff = 1 - SmoothStep01((std::sqrt(dx * dx + dy * dy) - core) / (1 - core));
            spot[static_cast<size_t>((y * kSpot + x) * 4 + 3)] = static_cast<unsigned char>(std::lround(255 * falloff));
        }
    return Texture{Upload(kSpot, kSpot, spot.data(), false, false), kSpot, kSpot, Vec4(0)};
}

TextureCache::~TextureCache() {
    glDeleteTextures(1, &_white.id);
    glDeleteTextures(1, &_softSpot.id);
    glDeleteTextures(1, &_shadowSpot.id);
    for (auto& [key, texture] : _textures)
        if (texture.id != _white.id) glDeleteTextures(1, &texture.id);
}

const Texture& TextureCache::Get(const std::string& contentPath) {
    if (contentPath.empty()) return _white;
    // Surface textures repeat, which in Load also gives them mipmaps.
    return Load(contentPath, "texture", _content, contentPath, true);
}

const Texture& TextureCache::Sprite(const std::string& name) {
    if (name.empty()) return _white;
    // The prefix keeps a sprite apart from a texture of the same name, as both share one map.
    // Sprites are clamped, so opposite edges do not bleed into each other.
    return Load("sprite:" + name, "sprite", (std::filesystem::path(_content) / "sprites").string(), name, false);
}

const Texture& TextureCache::Load(const std::string& key, const char* kind, const std::string& folder, const std::string& contentPath,
                                   bool repeat) {
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    // Starts as white and is replaced only on success. Whatever it ends as is stored, so a bad
    // file is tried and logged once per key.
    Texture texture = _white;
    std::string file;
    try {
        file = ContentFile(folder, contentPath, ".png");
    } catch (const DataError& e) {
        Log::Warning("{} {}; drawing plain white", kind, e.what());
        return _textures.emplace(key, texture).first->second;
    }
    int width = 0, height = 0, channels = 0;
    // This setting is global to stb_image, so it is set before each load here.
    stbi_set_flip_vertically_on_load(1);  // GL's first row is the bottom one
    // The 4 asks for RGBA whatever the file holds, which is the layout Upload expects; channels
    // only receives the file's own count.
    if (unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4)) {
        texture = Texture{Upload(width, height, pixels, repeat, repeat), width, height, Vec4(0)};
        stbi_image_free(pixels);
        // Only sprites have borders; those of button.png would come from button.json beside it.
        if (!repeat) texture.border = ReadBorder(std::filesystem::path(file).replace_extension(".json").string());
    } else {
        Log::Warning("{}: cannot read the image ({}); drawing plain white", file, stbi_failure_reason());
    }
    return _textures.emplace(key, texture).first->second;
}

} // namespace engine
