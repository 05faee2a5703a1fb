#pragma once
// ConsoleLocalizer: keeps the debug console in the current language: its labels, and its status
// line on the language, e.g. "Язык: Русский (Russian)" — the translation of _key used as a format
// with the translation of _nameKey (the language's own name) and the current translation's
// language name. Sits on the debug console's object.
//
// Designer fields: _nameKey, and the keys of the console's labels _titleKey, _infoKey,
// _warningKey, _errorKey, _clearKey, _filterKey (texts); and Localizer's _key.
#include <string>

#include "game/localization/Localizer.h"

namespace Sources {

class ConsoleLocalizer : public Localizer {
public:
    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<ConsoleLocalizer>& f);

protected:
    void OnLocalize() override;

private:
    std::string _nameKey;
    std::string _titleKey;
    std::string _infoKey;
    std::string _warningKey;
    std::string _errorKey;
    std::string _clearKey;
    std::string _filterKey;
};

} // namespace Sources
