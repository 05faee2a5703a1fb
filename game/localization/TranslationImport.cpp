/*
 * Turns a CSV of texts into JSON files, checking the whole sheet before the first file is written.
 * Files works in memory: it takes the languages from the first row, gathers each later row's texts
 * or aliases into lists parallel to those languages, then builds one JSON text per language and
 * the asset that lists them. It asks for the present files' text through a callback. Run supplies
 * that callback and the CSV text, and writes the results.
 */
#include "game/localization/TranslationImport.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>

#include "engine/base/Errors.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Reflection.h"
#include "game/localization/CsvReader.h"
#include "game/localization/DeviceLanguage.h"
#include "game/localization/Spreadsheet.h"

namespace Sources {

namespace {

constexpr const char* kAliasesKey = "_aliases";

// A member of an existing file's JSON, or an empty list when the file or the member is missing or
// not readable.
engine::Json KeptList(const std::string& text, const char* member) {
    engine::Json json;
    try {
        json = engine::ParseJson(text, "");
    } catch (const engine::DataError&) {
        return engine::Json::array();
    }
    if (json.is_object() && json.contains(member) && json[member].is_array()) return json[member];
    return engine::Json::array();
}

std::string Text(const engine::Json& json) { return json.dump(2, ' ', false) + "\n"; }

// Whether text can go into a JSON file (the library refuses to write anything but UTF-8).
bool IsUtf8(const std::string& text) {
    try {
        (void)engine::Json(text).dump();
        return true;
    } catch (const engine::Json::type_error&) {
        return false;
    }
}

} // namespace

std::map<std::string, std::string> TranslationImport::Files(const std::string& csv, const std::string& csvName,
                                                            const std::function<std::string(const std::string&)>& existing) {
    CsvReader reader(csv);
    Spreadsheet sheet(reader);
    // Rows count from 0 here and from 1 in messages, so the language row, 0, is reported as record
    // 1.
    auto error = [&](int record, const std::string& what) {
        return engine::DataError(csvName, "record " + std::to_string(record + 1), what);
    };
    // This guarantees at least one language, which list.front() relies on below.
    if (sheet.ColumnCount() < 2 || sheet.RowCount() < 2) throw error(0, "needs a row of languages and a row of texts");

    std::vector<DeviceLanguage> languages;
    for (int c = 1; c < sheet.ColumnCount(); ++c) {
        std::string name = sheet.GetColumn(c, false).front().value_or("");
        DeviceLanguage language;
        if (!ParseLanguageName(name, language)) throw error(0, "\"" + name + "\" is no language name");
        // Languages are compared after parsing, not as spelled. Each one names its own output
        // file, so a second column would overwrite the first.
        if (std::count(languages.begin(), languages.end(), language) > 0) throw error(0, "the language " + name + " has two columns");
        languages.push_back(language);
    }

    // Index l means the same language in all three vectors; its texts stand in sheet column l + 1,
    // because column 0 holds the keys.
    std::vector<engine::Json> translations(languages.size(), engine::Json::array());
    std::vector<engine::Json> aliases(languages.size(), engine::Json::array());
    std::set<std::string> keys;
    for (int r = 1; r < sheet.RowCount(); ++r) {
        std::string key = sheet.GetRow(r, false).front().value_or("");
        if (key.empty()) throw error(r, "has texts but no key");
        if (!IsUtf8(key)) throw error(r, "is not UTF-8 text");
        // The alias row passes this check too, so a sheet can have only one.
        if (!keys.insert(key).second) throw error(r, "the key \"" + key + "\" occurs twice");
        for (size_t l = 0; l < languages.size(); ++l) {
            std::string text = sheet(static_cast<int>(l) + 1, r).value_or("");
            if (!IsUtf8(text)) throw error(r, "is not UTF-8 text");
            // An alias cell is split at whitespace, so "A B" gives two names and an empty cell
            // gives none. The continue skips the empty-text check, which is for real texts only.
            if (key == kAliasesKey) {
                std::istringstream names(text);
                for (std::string name; names >> name;) {
                    DeviceLanguage alias;
                    if (!ParseLanguageName(name, alias)) throw error(r, "\"" + name + "\" is no language name");
                    aliases[l].push_back(LanguageName(alias));
                }
                continue;
            }
            if (text.empty()) throw error(r, "the key \"" + key + "\" has no " + LanguageName(languages[l]) + " text");
            translations[l].push_back(engine::Json{{"key", key}, {"value", text}});
        }
    }

    std::map<std::string, std::string> files;
    engine::Json list = engine::Json::array();
    for (size_t l = 0; l < languages.size(); ++l) {
        // The asset lists resources without the extension; the returned map is keyed with it.
        std::string resource = "Localization/" + LanguageName(languages[l]);
        std::string path = resource + ".json";
        engine::Json translation;
        translation["_language"] = LanguageName(languages[l]);
        translation["_aliases"] = aliases[l];
        translation["_translations"] = translations[l];
        translation["_sprites"] = KeptList(existing(path), "_sprites");
        files[path] = Text(translation);
        list.push_back(resource);
    }
    engine::Json asset;
    asset["_default"] = list.front();
    asset["_translations"] = list;
    asset["_spreadsheets"] = KeptList(existing("Localization.json"), "_spreadsheets");
    files["Localization.json"] = Text(asset);
    return files;
}

std::vector<std::string> TranslationImport::Run(const std::string& csvPath, const std::string& contentDir) {
    std::optional<std::string> csv = engine::ReadTextFile(csvPath);
    if (!csv) throw std::runtime_error("cannot read " + csvPath);
    const std::filesystem::path resources = std::filesystem::path(contentDir) / "resources";
    auto existing = [&](const std::string& path) { return engine::ReadTextFile((resources / path).string()).value_or(""); };
    std::vector<std::string> written;
    // Files returns before the first write, so a sheet it rejects changes nothing on disk. The map
    // is walked in path order and '.' sorts before '/', so Localization.json is written ahead of
    // the language files.
    for (const auto& [path, text] : Files(*csv, csvPath, existing)) {
        std::string file = (resources / path).string();
        std::string why;
        if (!engine::WriteTextFileAtomic(file, text, &why)) throw std::runtime_error(why);
        written.push_back(file);
    }
    return written;
}

} // namespace Sources
