/*
 * Builds child copies of a text label once, at creation, and then mirrors the label onto them in
 * each PostUpdate. The order of _copies matters: the face is added last, and both Face() and
 * PostUpdate recognise it by that position.
 */
#include "game/ui/TextShadow.h"

#include <cmath>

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
        // _label stays null and _copies empty, so PostUpdate does nothing and Face() returns null.
        return;
    }
    const engine::Vec2 face(-_offset.x, _offset.y);
    if (_outline > 0) {
        for (int i = 0; i < 4; ++i) {  // the four diagonals: an outline at a quarter of the cost of a full ring
            const float angle = glm::quarter_pi<float>() * static_cast<float>(2 * i + 1);
            // With the defaults the face sits at (-4, 6). The first copy, at 45 degrees, is
            // shifted by about (2.12, 2.12) and lands near (-1.88, 8.12).
            AddCopy("Outline", face + _outline * engine::Vec2(std::cos(angle), std::sin(angle)));
        }
    }
    AddCopy("Face", face);
    // Fills the copies at once, so they are not blank until the next update.
    PostUpdate();
}

engine::Text* TextShadow::AddCopy(const char* name, engine::Vec2 offset) {
    engine::GameObject* copy = gameObject()->world().CreateObject(name, transform());
    auto* rect = copy->AddComponent<engine::RectTransform>();
    // Full stretch with zero sizeDelta keeps the copy as large as the label when the label is
    // resized; only anchoredPosition shifts it.
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->anchoredPosition = offset;
    auto* text = copy->AddComponent<engine::Text>();
    text->raycastTarget = false;
    _copies.emplace_back(text);
    return text;
}

void TextShadow::PostUpdate() {
    const engine::Text* shown = _label.Get();
    if (!shown) return;
    const engine::Text& label = *shown;
    for (size_t i = 0; i < _copies.size(); ++i) {
        engine::Text* live = _copies[i].Get();
        if (!live) continue;
        engine::Text& copy = *live;
        if (copy.text != label.text) copy.text = label.text;
        if (copy.font != label.font) copy.font = label.font;
        copy.fontSize = label.fontSize;
        copy.alignment = label.alignment;
        const bool face = i + 1 == _copies.size();
        // The face keeps its own colour but multiplies in the label's opacity: a label at alpha
        // 0.5 fades an opaque face to 0.5.
        copy.color = face ? engine::Color(engine::Vec3(_faceColor), _faceColor.a * label.color.a) : label.color;
        if (copy.enabled() != label.enabled()) copy.SetEnabled(label.enabled());
    }
}

} // namespace Sources::UI

ENGINE_COMPONENT(Sources::UI::TextShadow, "TextShadow")
