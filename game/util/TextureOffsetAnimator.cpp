/*
 * Finds the renderer once at creation, then each frame advances every entry's offset and writes it
 * to that renderer's material. An entry looks up its property id on first use and is skipped while
 * it has none.
 */
#include "game/util/TextureOffsetAnimator.h"

#include "engine/app/Time.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

int TextureOffsetAnimator::TextureOffset::TexturePropertyID() {
    // -1 means not looked up yet. Once an id is stored, changing the name has no effect on it.
    if (_texturePropertyID == -1 && !TexturePropertyName.empty())
        _texturePropertyID = engine::Material::PropertyToID(TexturePropertyName);
    return _texturePropertyID;
}

void TextureOffsetAnimator::TextureOffset::UpdateOffset(engine::Material* material, float t) {
    if (!material || !IsValidProperty()) return;
    _currentOffset += SpeedOffset * t;
    material->SetTextureOffset(TexturePropertyID(), _currentOffset);
}

void TextureOffsetAnimator::OnCreate() { _renderer = GetComponent<engine::Renderer>(); }

void TextureOffsetAnimator::Update() { UpdateAllTexturesOffset(); }

void TextureOffsetAnimator::UpdateAllTexturesOffset() {
    if (!_renderer || _texturesOffsets.empty()) return;
    for (TextureOffset& entry : _texturesOffsets) entry.UpdateOffset(&_renderer->material, engine::Time::deltaTime());
}

} // namespace Sources

ENGINE_COMPONENT(Sources::TextureOffsetAnimator, "TextureOffsetAnimator")
