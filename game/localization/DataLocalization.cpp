/*
 * Loads the localization asset and turns the names it lists into shared translation objects, in
 * list order. Each translation is checked for repeated keys when its name is first met, and a
 * fallback is chosen last. A missing translation or an asset that names none ends in a DataError,
 * not a half-filled asset.
 */
#include "game/localization/DataLocalization.h"

#include <map>

#include "engine/data/Resources.h"

namespace Sources {

void DataLocalization::Reflect(engine::Fields<DataLocalization>& f) {
    f("_default", &DataLocalization::_default);
    f("_translations", &DataLocalization::_translations);
    f("_spreadsheets", &DataLocalization::_spreadsheets);
}

std::shared_ptr<DataLocalization> DataLocalization::Load(engine::Resources& resources, std::string_view path) {
    std::shared_ptr<DataLocalization> asset = resources.Load<DataLocalization>(path);
    if (!asset) return nullptr;
    const std::string file = resources.FilePath("resources/" + std::string(path));
    // A translation named twice (as the default and in the list) is one and the same.
    std::map<std::string, std::shared_ptr<DataTranslation>> byName;
    // The field goes into the error text, so a bad second list entry is reported as
    // "_translations[1]". A known name skips both loading and CheckUnique.
    auto load = [&](const std::string& name, const std::string& field) {
        if (auto known = byName.find(name); known != byName.end()) return known->second;
        std::shared_ptr<DataTranslation> translation = resources.Load<DataTranslation>(name);
        if (!translation) throw engine::DataError(file, field, "no translation resource \"" + name + "\"");
        translation->CheckUnique(resources.FilePath("resources/" + name));
        return byName[name] = translation;
    };
    for (size_t i = 0; i < asset->_translations.size(); ++i)
        asset->_loaded.push_back(load(asset->_translations[i], "_translations[" + std::to_string(i) + "]"));
    // A default that the list lacks becomes the fallback without being added to _loaded.
    if (!asset->_default.empty())
        asset->_defaultTranslation = load(asset->_default, "_default");
    else if (!asset->_loaded.empty())
        asset->_defaultTranslation = asset->_loaded.front();
    else
        throw engine::DataError(file, "_translations", "names no translation and there is no _default");
    return asset;
}

} // namespace Sources
