#pragma once
// DataLocalization: the localization asset, the resource "Localization":
//
//   {"_default": "Localization/English",
//    "_translations": ["Localization/English", "Localization/Russian"],
//    "_spreadsheets": []}
//
// _translations names every available translation (resource names, in search order); _default
// names the fallback, and when it is empty the first translation is the fallback. _spreadsheets
// lists the addresses of the sheets the translations were imported from; the game does not read
// them at run time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/ReflectionFwd.h"
#include "game/localization/DataTranslation.h"

namespace engine {
class Resources;
}

namespace Sources {

class DataLocalization {
public:
    static void Reflect(engine::Fields<DataLocalization>& f);

    /// The asset at a resource path with every translation it names loaded, or nullptr when there
    /// is no such resource. Throws engine::DataError for a malformed asset or translation, a
    /// translation that is missing, and an asset without any translation.
    static std::shared_ptr<DataLocalization> Load(engine::Resources& resources, std::string_view path);

    /// The fallback translation.
    const std::shared_ptr<DataTranslation>& Default() const { return _defaultTranslation; }
    /// Every available translation, in search order.
    const std::vector<std::shared_ptr<DataTranslation>>& Translations() const { return _loaded; }

private:
    std::string _default;
    std::vector<std::string> _translations;
    std::vector<std::string> _spreadsheets;
    std::shared_ptr<DataTranslation> _defaultTranslation;
    std::vector<std::shared_ptr<DataTranslation>> _loaded;
};

} // namespace Sources
