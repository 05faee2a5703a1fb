#include "engine/render/TextureCache.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <stb_image.h>

#include "engine/base/Log.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {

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
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return id;
}

/// The borders of a nine-slice sprite from its side file, or zero.
Vec4 ReadBorder(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return Vec4(0);
    Json json = Json::parse(in, nullptr, false);
    if (json.is_object() && json.contains("border") && json["border"].is_array() && json["border"].size() == 4) {
        Vec4 border;
        for (int i = 0; i < 4; ++i) border[i] = json["border"][static_cast<size_t>(i)].is_number() ? json["border"][static_cast<size_t>(i)].get<float>() : 0;
        return border;
    }
    Log::Warning("{}: border: expected [left, bottom, right, top] in sprite pixels", file.string());
    return Vec4(0);
}

} // namespace

TextureCache::TextureCache(std::string content) : _content(std::move(content)) {
    const unsigned char white[4] = {255, 255, 255, 255};
    _white.id = Upload(1, 1, white, true, false);
    _softSpot = Spot(0);
    _shadowSpot = Spot(0.5f);
}

Texture TextureCache::Spot(float core) {
    constexpr int kSpot = 64;
    std::vector<unsigned char> spot(kSpot * kSpot * 4, 255);
    for (int y = 0; y < kSpot; ++y)
        for (int x = 0; x < kSpot; ++x) {
            float dx = (static_cast<float>(x) + 0.5f) / kSpot * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSpot * 2 - 1;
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
    return Load(contentPath, (std::filesystem::path(_content) / (contentPath + ".png")).string(), true);
}

const Texture& TextureCache::Sprite(const std::string& name) {
    if (name.empty()) return _white;
    return Load("sprite:" + name, (std::filesystem::path(_content) / "sprites" / (name + ".png")).string(), false);
}

const Texture& TextureCache::Load(const std::string& key, const std::string& file, bool repeat) {
    if (auto it = _textures.find(key); it != _textures.end()) return it->second;
    Texture texture = _white;
    int width = 0, height = 0, channels = 0;
    stbi_set_flip_vertically_on_load(1);  // GL's first row is the bottom one
    if (unsigned char* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4)) {
        texture = Texture{Upload(width, height, pixels, repeat, repeat), width, height, Vec4(0)};
        stbi_image_free(pixels);
        if (!repeat) texture.border = ReadBorder(std::filesystem::path(file).replace_extension(".json"));
    } else {
        Log::Warning("{}: cannot read the image ({}); drawing plain white", file, stbi_failure_reason());
    }
    return _textures.emplace(key, texture).first->second;
}

} // namespace engine
