#pragma once
// LocalizerText: shows the translation of its key in a text label. Put it on any object with a
// text label: {"type": "LocalizerText", "_key": "hud_tap_to_start"}.
//
// Designer fields: _key (Localizer's); _text the label, the text label on the same object when not
// set.
#include <string>

#include "engine/ui/Text.h"
#include "game/localization/Localizer.h"

namespace Sources {

class LocalizerText : public Localizer {
public:
    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<LocalizerText>& f);

    /// Finds the label on the same object when none is set.
    void OnCreate() override;

protected:
    /// The translation of the key.
    void OnLocalize() override;
    /// Shows a text as it is, untranslated.
    void Bind(const std::string& text);

    engine::Ref<engine::Text> _text;
};

} // namespace Sources
