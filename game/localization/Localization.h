#pragma once
// Localization: the translation service. It turns text keys into the texts of the current language
// and tells every localized label when the language changes. The language is chosen once when the
// service is made: the name given for this run (--language), else the stored choice, else the
// device's language (English for an unknown one). Whatever is set, the language of the translation
// that serves it is stored as the choice for later runs.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "game/localization/DataLocalization.h"
#include "game/localization/DataTranslation.h"
#include "game/localization/DeviceLanguage.h"

namespace Sources {

class Localization {
public:
    /// Preference key of the chosen language (a language name).
    static constexpr const char* LANGUAGE_PREFS_KEY = "application_localization_language";
    /// Resource path of the localization asset.
    static constexpr const char* RESOURCE_PATH = "Localization";

    /// Raised after every language change, with no arguments. A callback is removed by giving the
    /// same object and member function (or the token Subscribe returned).
    engine::Event<> OnLocalize;

    /// Loads the asset and sets the starting language, taking the device's language from the
    /// locale variables.
    Localization();
    /// The same with a given device language.
    explicit Localization(DeviceLanguage deviceLanguage);

    /// The language name a run asks for (the --language flag), used instead of the stored choice
    /// by services made afterwards; empty for none.
    static void UseLanguageForRun(std::string name);

    /// Every available translation, in search order (none when the asset was not found).
    const std::vector<std::shared_ptr<DataTranslation>>& Translations() const;
    /// The current translation; null until a language is set.
    const std::shared_ptr<DataTranslation>& Translation() const { return _translation; }

    /// Sets the translation's language.
    void Set(const DataTranslation& translation);
    /// Selects the translation for a language: its own, else the last one that has it as an
    /// alias, else the default. Stores the chosen translation's language and raises OnLocalize.
    /// Does nothing when the asset was not found.
    void Set(DeviceLanguage language);

    /// The current translation's text for a key; a missing key (or no current translation) is
    /// logged as a warning and the key itself is returned.
    std::string Translate(const std::string& key);
    /// Translate(key) used as a composite format: "{0}", "{1}", … are replaced by the values at
    /// those positions, "{{" and "}}" stand for single braces. A placeholder that names no given
    /// value, or a stray brace, is logged as a warning and shown as it stands.
    std::string Translate(const std::string& key, const std::vector<std::string>& values);
    /// The current translation's sprite named key; false (and nothing logged) when there is none.
    bool TranslateSprite(const std::string& key, std::string& sprite);

private:
    /// Parses a language name (any letter case) and sets it; a name that is no language is
    /// logged as an error and the default translation's language is set.
    void Set(const std::string& languageKey);

    std::shared_ptr<DataLocalization> _config;
    std::shared_ptr<DataTranslation> _translation;
};

} // namespace Sources
