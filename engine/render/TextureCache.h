#pragma once
// TextureCache: textures loaded from the content folder once and kept, plus three built-in ones
// (plain white, a soft round spot for particles, and one with a solid core for blob shadows).
//
// A texture's content path names a PNG without its extension: "textures/Road" is
// <content>/textures/Road.png. A UI sprite's name is looked up under sprites/: sprite "Coin" is
// <content>/sprites/Coin.png; a nine-slice sprite gives its borders (in sprite pixels) in
// <content>/sprites/Coin.json: {"border": [left, bottom, right, top]}. Texture paths and sprite
// names are content paths: relative and inside the folder they are looked up in. A refused path
// or a missing or unreadable file is logged once as a warning (naming it) and drawn as plain
// white; a bad side file is logged (naming the file and the place) and the sprite has no borders.
#include <map>
#include <string>

#include <epoxy/gl.h>

#include "engine/math/Math.h"

namespace engine {

struct Texture {
    GLuint id = 0;
    int width = 1;   // pixels
    int height = 1;
    Vec4 border{0};  // sprites only: left, bottom, right, top in pixels
};

class TextureCache {
public:
    /// Needs a current GL context; content is the content folder.
    explicit TextureCache(std::string content);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// A 1 × 1 white texture.
    const Texture& White() const { return _white; }
    /// A white spot fading out smoothly towards its rim (alpha 1 at the centre, 0 at the edge).
    const Texture& SoftSpot() const { return _softSpot; }
    /// A white spot, opaque over its inner half, fading out smoothly from there to its rim.
    const Texture& ShadowSpot() const { return _shadowSpot; }
    /// A mesh texture (repeating) by content path; White() for an empty path or a bad file.
    const Texture& Get(const std::string& contentPath);
    /// A UI sprite (clamped at its edges) by name; White() for an empty name or a bad file.
    const Texture& Sprite(const std::string& name);

private:
    /// The texture of contentPath (kind: "texture" or "sprite", for messages) inside folder, loaded once.
    const Texture& Load(const std::string& key, const char* kind, const std::string& folder, const std::string& contentPath,
                        bool repeat);
    /// A white spot: alpha 1 out to core (a fraction of its radius), then smoothly down to 0 at the rim.
    static Texture Spot(float core);
    std::string _content;
    Texture _white;
    Texture _softSpot;
    Texture _shadowSpot;
    std::map<std::string, Texture, std::less<>> _textures;
};

} // namespace engine
