#pragma once
// TranslationImport: turns the CSV export of the translation sheet into the localization asset and
// one translation file per language (bottlesnatch --import-translations FILE.csv).
//
// The sheet: the first row names the languages ("key", "English", "Russian", ...), the first
// column holds the keys, and each cell the key's text in its column's language. A row keyed
// "_aliases" lists, per language, further device languages that translation serves (separated by
// spaces). Every key needs a text in every language. The first language is the default.
//
// Written under <content>/resources/: "Localization.json" and "Localization/<Language>.json". What
// the sheet does not hold is kept from the files there: the asset's _spreadsheets and each
// translation's _sprites.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Sources {

class TranslationImport {
public:
    /// The files for a sheet, by path relative to the resources folder, as JSON texts. existing
    /// gives the current text of such a file (empty when there is none). Throws engine::DataError
    /// naming csvName and the record for a sheet that breaks the rules above.
    static std::map<std::string, std::string> Files(const std::string& csv, const std::string& csvName,
                                                    const std::function<std::string(const std::string&)>& existing);
    /// Reads the CSV file and writes the files into the content folder; returns their paths.
    /// Throws engine::DataError for a bad sheet, std::runtime_error when a file cannot be read or
    /// written.
    static std::vector<std::string> Run(const std::string& csvPath, const std::string& contentDir);
};

} // namespace Sources
