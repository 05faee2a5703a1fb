#pragma once
// TextureOffsetAnimator: scrolls texture offsets of its object's renderer's material every frame,
// each listed texture property at its own speed (offset units per second, never wrapped).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/graphics/Renderer.h"

namespace Sources {

class TextureOffsetAnimator : public engine::Component {
public:
    /// One scrolled texture property.
    struct TextureOffset {
        std::string TexturePropertyName = "_MainTex";
        engine::Vec2 SpeedOffset{1, 1};
        engine::Vec2 _currentOffset{0, 0};

        static void Reflect(engine::Fields<TextureOffset>& f) {
            f("TexturePropertyName", &TextureOffset::TexturePropertyName);
            f("SpeedOffset", &TextureOffset::SpeedOffset);
            f("_currentOffset", &TextureOffset::_currentOffset);
        }

        /// The material property id of the name, looked up once; -1 for an empty name.
        int TexturePropertyID();
        /// True when the name has an id.
        bool IsValidProperty() { return TexturePropertyID() != -1; }
        /// Moves the offset on by SpeedOffset × t seconds and sets it on the material (nothing
        /// without a material or a valid property).
        void UpdateOffset(engine::Material* material, float t);

    private:
        int _texturePropertyID = -1;
    };

    static void Reflect(engine::Fields<TextureOffsetAnimator>& f) {
        f("_texturesOffsets", &TextureOffsetAnimator::_texturesOffsets);
    }

    /// Finds the renderer whose material it scrolls.
    void OnCreate() override;
    /// Scrolls every entry by this frame's delta.
    void Update() override;

private:
    void UpdateAllTexturesOffset();

    std::vector<TextureOffset> _texturesOffsets;
    engine::Ref<engine::Renderer> _renderer;
};

} // namespace Sources
