#include "game/ui/TextShadow.h"

#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Sources::UI {

void TextShadow::Reflect(engine::Fields<TextShadow>& f) {
    f("_faceColor", &TextShadow::_faceColor);
    f("_offset", &TextShadow::_offset);
    f("_outline", &TextShadow::_outline);
}

void TextShadow::OnCreate() {
    _label = GetComponent<engine::Text>();
    if (!_label) {
        engine::Log::Error("TextShadow on '{}' needs a text label on its object", gameObject()->name);
        return;
    }
    engine::GameObject* face = gameObject()->world().CreateObject("Face", transform());
    auto* rect = face->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = {-_offset.x, _offset.y};
    auto* text = face->AddComponent<engine::Text>();
    text->raycastTarget = false;
    text->outlineWidth = _outline;
    _face = text;
    PostUpdate();
}

void TextShadow::PostUpdate() {
    const engine::Text* shown = _label.Get();
    engine::Text* live = _face.Get();
    if (!shown || !live) return;
    const engine::Text& label = *shown;
    engine::Text& face = *live;
    if (face.text != label.text) face.text = label.text;
    if (face.font != label.font) face.font = label.font;
    face.fontSize = label.fontSize;
    face.alignment = label.alignment;
    face.color = engine::Color(engine::Vec3(_faceColor), _faceColor.a * label.color.a);
    face.outlineColor = engine::Color(engine::Vec3(label.color), 1);  // fades with the face
    if (face.enabled() != label.enabled()) face.SetEnabled(label.enabled());
}

} // namespace Sources::UI

ENGINE_COMPONENT(Sources::UI::TextShadow, "TextShadow")
