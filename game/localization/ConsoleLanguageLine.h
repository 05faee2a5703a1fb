#pragma once
// ConsoleLanguageLine: keeps the debug console's status line on the current language, e.g.
// "Язык: Русский (Russian)": the translation of its key used as a format with the translation of
// _nameKey (the language's own name) and the current translation's language name. Sits on the
// debug console's object.
//
// Designer fields: _nameKey (text); and Localizer's _key.
#include <string>

#include "game/localization/Localizer.h"

namespace Sources {

class ConsoleLanguageLine : public Localizer {
public:
    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<ConsoleLanguageLine>& f);

protected:
    void OnLocalize() override;

private:
    std::string _nameKey;
};

} // namespace Sources
