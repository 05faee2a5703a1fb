#pragma once
// DataTranslation: the texts and sprites of one language, as a data file
// (resources/Localization/<Language>.json):
//
//   {"_language": "Russian", "_aliases": ["Belarusian"],
//    "_translations": [{"key": "hud_tap_to_start", "value": "НАЖМИ, ЧТОБЫ НАЧАТЬ"}],
//    "_sprites": ["textures/ru/Logo"]}
//
// _aliases are further device languages this translation serves. A sprite is the resource name of
// an image that differs by language; it is looked up by its own name, the last segment of that
// resource name ("Logo"). Keys are unique within a translation, and so are sprite names.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/ReflectionFwd.h"
#include "game/localization/DeviceLanguage.h"

namespace Sources {

class DataTranslation {
public:
    struct Translation {
        std::string key;
        std::string value;
        static void Reflect(engine::Fields<Translation>& f);
    };

    static void Reflect(engine::Fields<DataTranslation>& f);

    DeviceLanguage Language() const { return _language; }
    const std::vector<DeviceLanguage>& Aliases() const { return _aliases; }
    const std::vector<Translation>& Translations() const { return _translations; }

    /// Builds the key and sprite maps once; later calls do nothing.
    void Initialize();
    /// The text for a key (maps built first when needed); false when the key is missing.
    bool Translate(const std::string& key, std::string& translation);
    /// The sprite whose own name is key (maps built first when needed); false when there is none.
    bool TranslateSprite(const std::string& key, std::string& sprite);

    /// Throws engine::DataError naming file and entry for a key or a sprite name that occurs twice.
    void CheckUnique(const std::string& file) const;
    /// The name a sprite is looked up by: the last segment of its resource name.
    static std::string SpriteName(const std::string& sprite);

private:
    DeviceLanguage _language = DeviceLanguage::English;
    std::vector<DeviceLanguage> _aliases;
    std::vector<Translation> _translations;
    std::vector<std::string> _sprites;
    std::unordered_map<std::string, std::string> _dictionaryTranslations;
    std::unordered_map<std::string, std::string> _dictionarySprites;
    bool _initialized = false;
};

} // namespace Sources
