/*
 * Puts the key's translation into a text label. Derived classes build their own string and hand it
 * to Bind, which alone writes to the label.
 */
#include "game/localization/LocalizerText.h"

#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

ENGINE_COMPONENT(Sources::LocalizerText, "LocalizerText")

namespace Sources {

void LocalizerText::Reflect(engine::Fields<LocalizerText>& f) {
    f.Inherit<Localizer>();
    f("_text", &LocalizerText::_text);
}

void LocalizerText::OnCreate() {
    if (!_text) _text = GetComponent<engine::Text>();
}

void LocalizerText::OnLocalize() { Bind(Game::Localization->Translate(_key)); }

void LocalizerText::Bind(const std::string& text) {
    // Without a label the text is dropped.
    if (_text) _text->text = text;
}

} // namespace Sources
