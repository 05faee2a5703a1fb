/*
 * Loads the translation asset, settles the language and serves texts from the chosen translation.
 * Each language choice, the constructor's included, ends in Set(DeviceLanguage), which swaps
 * _translation, stores the choice and raises OnLocalize; lookups then read only _translation. When
 * the asset can't be loaded, _config and _translation stay null and Translate answers with the
 * keys themselves. UseLanguageForRun has to come before construction, because only the constructor
 * reads its value.
 */
#include "game/localization/Localization.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/app/World.h"
#include "engine/app/Prefs.h"
#include "engine/data/Resources.h"
#include "game/localization/DeviceLocale.h"

namespace Sources {

namespace {

std::string g_runLanguage;

// Replaces "{n}" by values[n] and "{{" / "}}" by single braces; false when something had to be
// left as it stands.
bool FormatComposite(const std::string& format, const std::vector<std::string>& values, std::string& out) {
    bool wellFormed = true;
    // Cleared before format is read, so out must not be the same string as format.
    out.clear();
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Pairs are tested first, so "{{0}}" gives "{0}" and never a placeholder. In "{0}}}" the
        // placeholder takes the first closing brace and the other two become one.
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '}') {
            wellFormed = false;
            out += c;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        size_t close = format.find('}', i + 1);
        std::string index = close == std::string::npos ? "" : format.substr(i + 1, close - i - 1);
        // At most eight digits are let through, which keeps stoul from overflowing.
        bool digits = !index.empty() && index.size() < 9 && index.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoul(index) >= values.size()) {
            wellFormed = false;
            // Only the brace is copied and the scan goes on behind it: with two values "{2}" comes
            // out unchanged and a valid placeholder further on is still replaced.
            out += c;
            continue;
        }
        out += values[std::stoul(index)];
        // Continues after the closing brace; the inserted value is not scanned, so braces inside
        // it stay plain text.
        i = close;
    }
    return wellFormed;
}

} // namespace

Localization::Localization() : Localization(DeviceLocale::Language()) {}

Localization::Localization(DeviceLanguage deviceLanguage) {
    try {
        _config = DataLocalization::Load(engine::World::Current().resources(), RESOURCE_PATH);
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}", e.what());
        return;
    }
    if (!_config) {
        engine::Log::Warning(
            "Not found Localization.asset in Resources foulder. Initialization of localization system has been stopped.");
        return;
    }
    if (deviceLanguage == DeviceLanguage::Unknown) deviceLanguage = DeviceLanguage::English;
    std::string name = g_runLanguage.empty() ? engine::Prefs::GetString(LANGUAGE_PREFS_KEY, LanguageName(deviceLanguage))
                                             : g_runLanguage;
    Set(name);
}

void Localization::UseLanguageForRun(std::string name) { g_runLanguage = std::move(name); }

const std::vector<std::shared_ptr<DataTranslation>>& Localization::Translations() const {
    // Gives the returned reference something lasting to point to when there is no asset.
    static const std::vector<std::shared_ptr<DataTranslation>> none;
    return _config ? _config->Translations() : none;
}

void Localization::Set(const DataTranslation& translation) { Set(translation.Language()); }

// Uses _config unchecked: the constructor is the only caller with a name and returns early without
// an asset.
void Localization::Set(const std::string& languageKey) {
    DeviceLanguage language;
    if (!ParseLanguageName(languageKey, language)) {
        language = _config->Default()->Language();
        engine::Log::Error("Language {} not found, set default {}", languageKey, LanguageName(language));
    }
    Set(language);
}

void Localization::Set(DeviceLanguage language) {
    if (!_config) return;
    // Emptied first, since the default below is taken only when the loop has left this null.
    _translation.reset();
    for (const std::shared_ptr<DataTranslation>& translation : _config->Translations()) {
        if (translation->Language() == language) {
            _translation = translation;
            engine::Log::Info("Set current language: {}", LanguageName(language));
            break;
        }
        const std::vector<DeviceLanguage>& aliases = translation->Aliases();
        if (std::find(aliases.begin(), aliases.end(), language) != aliases.end()) {
            // No break here: a later translation whose own language matches must still win over an
            // alias. If the first entry lists the language as an alias and the third has it as its
            // own, the third is used.
            _translation = translation;
            engine::Log::Info("Set current language: {} as {}", LanguageName(language), LanguageName(translation->Language()));
        }
    }
    if (!_translation) {
        _translation = _config->Default();
        engine::Log::Info("Language {} not found, set default {}", LanguageName(language), LanguageName(_translation->Language()));
    }
    // Initialized before the event is raised, because labels call Translate on this translation
    // from their handlers.
    _translation->Initialize();
    engine::Prefs::SetString(LANGUAGE_PREFS_KEY, LanguageName(_translation->Language()));
    OnLocalize.Raise();
}

std::string Localization::Translate(const std::string& key) {
    std::string text;
    if (_translation && _translation->Translate(key, text)) return text;
    engine::Log::Warning("Translation for key [{}] was not found, the value of the key itself is used", key);
    return key;
}

std::string Localization::Translate(const std::string& key, const std::vector<std::string>& values) {
    std::string text;
    // A missing key is itself used as the format here, so one without braces comes back unchanged.
    if (!FormatComposite(Translate(key), values, text))
        engine::Log::Warning("Translation for key [{}] is not a format for the {} values given; shown as far as it is", key,
                             values.size());
    return text;
}

bool Localization::TranslateSprite(const std::string& key, std::string& sprite) {
    return _translation && _translation->TranslateSprite(key, sprite);
}

} // namespace Sources
