/*
 * Holds one language's texts and sprites as lists read from data and answers lookups from two hash
 * maps. The maps are built from the lists on the first lookup or by Initialize, whichever comes
 * first. CheckUnique works on the lists alone, so it can run before the maps exist.
 */
#include "game/localization/DataTranslation.h"

#include <set>

#include "engine/base/Errors.h"
#include "engine/data/Reflection.h"

namespace Sources {

namespace {
// Leaves value untouched on a miss, so a caller can preset its own fallback text.
bool Lookup(const std::unordered_map<std::string, std::string>& map, const std::string& key, std::string& value) {
    auto found = map.find(key);
    if (found == map.end()) return false;
    value = found->second;
    return true;
}
} // namespace

void DataTranslation::Translation::Reflect(engine::Fields<Translation>& f) {
    f("key", &Translation::key);
    f("value", &Translation::value);
}

void DataTranslation::Reflect(engine::Fields<DataTranslation>& f) {
    f("_language", &DataTranslation::_language);
    f("_aliases", &DataTranslation::_aliases);
    f("_translations", &DataTranslation::_translations);
    f("_sprites", &DataTranslation::_sprites);
}

void DataTranslation::Initialize() {
    if (_initialized) return;
    _dictionaryTranslations.reserve(_translations.size());
    // emplace keeps the first entry of a repeated key and silently ignores later ones; CheckUnique
    // is what reports them.
    for (const Translation& pair : _translations) _dictionaryTranslations.emplace(pair.key, pair.value);
    _dictionarySprites.reserve(_sprites.size());
    for (const std::string& sprite : _sprites) _dictionarySprites.emplace(SpriteName(sprite), sprite);
    _initialized = true;
}

bool DataTranslation::Translate(const std::string& key, std::string& translation) {
    Initialize();
    return Lookup(_dictionaryTranslations, key, translation);
}

bool DataTranslation::TranslateSprite(const std::string& key, std::string& sprite) {
    Initialize();
    return Lookup(_dictionarySprites, key, sprite);
}

void DataTranslation::CheckUnique(const std::string& file) const {
    std::set<std::string> keys;
    for (size_t i = 0; i < _translations.size(); ++i)
        if (!keys.insert(_translations[i].key).second)
            throw engine::DataError(file, "_translations[" + std::to_string(i) + "].key",
                                    "the key \"" + _translations[i].key + "\" occurs twice");
    // Two sprites in different folders still collide when their last segments match, as the folder
    // is no part of the lookup name.
    std::set<std::string> names;
    for (size_t i = 0; i < _sprites.size(); ++i)
        if (!names.insert(SpriteName(_sprites[i])).second)
            throw engine::DataError(file, "_sprites[" + std::to_string(i) + "]",
                                    "the sprite name \"" + SpriteName(_sprites[i]) + "\" occurs twice");
}

std::string DataTranslation::SpriteName(const std::string& sprite) {
    // For "textures/ru/Logo" the last slash is at 11, so the name is what starts at 12, "Logo". A
    // name without a slash is used whole.
    size_t slash = sprite.rfind('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

} // namespace Sources
