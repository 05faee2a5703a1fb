// Importing the translation sheet: the shipped files are what the shipped sheet imports to, every
// language translates every key, and a sheet that breaks the rules is refused with its place.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Errors.h"
#include "engine/data/AtomicFile.h"
#include "game/localization/TranslationImport.h"

namespace {

using Sources::TranslationImport;

// The slash at the end lets Shipped append a relative path directly.
const std::string kResources = TEST_CONTENT_DIR "/resources/";

// Doubles as the reader of existing files that the importer is given. A missing file reads as an
// empty string, which is also how the stubs below report one.
std::string Shipped(const std::string& path) { return engine::ReadTextFile(kResources + path).value_or(""); }

TEST(TranslationImport, TheShippedTranslationsAreWhatTheShippedSheetImportsTo) {
    // The result maps paths relative to the resources folder to file texts, so the same path can
    // be handed to Shipped for the comparison.
    std::map<std::string, std::string> files =
        TranslationImport::Files(Shipped("Localization/Translations.csv"), "Translations.csv", &Shipped);
    // One file for each of the five languages, and Localization.json besides.
    ASSERT_EQ(files.size(), 6u);
    for (const char* language : {"English", "Russian", "Spanish", "German", "Ukrainian"})
        EXPECT_TRUE(files.count(std::string("Localization/") + language + ".json")) << language;
    // The whole text is compared, so layout counts as well as content. A change to the sheet
    // therefore has to come with newly imported files.
    for (const auto& [path, text] : files) EXPECT_EQ(text, Shipped(path)) << path << " differs from an import of the sheet";
}

TEST(TranslationImport, KeepsWhatTheSheetDoesNotHold) {
    // Plays the files from an earlier import: both hold a member that the sheet has no place for.
    // English.json reads as empty, as if it did not exist yet.
    auto existing = [](const std::string& path) -> std::string {
        if (path == "Localization.json") return R"({"_spreadsheets": ["https://sheet/1"]})";
        if (path == "Localization/Russian.json") return R"({"_sprites": ["textures/ru/Logo"]})";
        return "";
    };
    // The _aliases record is not a text. Its English cell is empty, which is allowed there, and
    // its Russian cell names two languages separated by a space.
    auto files = TranslationImport::Files("key,English,Russian\n_aliases,,Ukrainian Belarusian\nhi,Hi,Привет\n", "t.csv", existing);
    EXPECT_NE(files["Localization.json"].find("\"https://sheet/1\""), std::string::npos);
    EXPECT_NE(files["Localization/Russian.json"].find("\"textures/ru/Logo\""), std::string::npos);
    // The search text includes the line break and indentation, so it proves that the cell became
    // two separate entries in the sheet's order.
    EXPECT_NE(files["Localization/Russian.json"].find("\"Ukrainian\",\n    \"Belarusian\""), std::string::npos);
    // Neither the sheet nor the existing text has a _default member: the import supplies it.
    EXPECT_NE(files["Localization.json"].find("\"_default\": \"Localization/English\""), std::string::npos);
}

TEST(TranslationImport, RefusesABadSheetNamingTheRecord) {
    // Records count from 1 with the header as the first, so a second "hi" after "hi" and "bye" is
    // record 4. "English" and "english" clash because case is ignored. The literal "B\xff" "e" is
    // split because e is a hex digit and would otherwise be read as part of the escape.
    const std::pair<const char*, const char*> cases[] = {
        {"key,English\n", "t.csv: record 1: needs a row of languages and a row of texts"},
        {"key,Elvish\nhi,Hi\n", "t.csv: record 1: \"Elvish\" is no language name"},
        {"key,English,english\nhi,Hi,Hi\n", "t.csv: record 1: the language english has two columns"},
        {"key,English,Russian\nhi,Hi\n", "t.csv: record 2: the key \"hi\" has no Russian text"},
        {"key,English\nhi,Hi\nbye,Bye\nhi,Hey\n", "t.csv: record 4: the key \"hi\" occurs twice"},
        {"key,English\n,Hi\n", "t.csv: record 2: has texts but no key"},
        {"key,English\n_aliases,Klingon\nhi,Hi\n", "t.csv: record 2: \"Klingon\" is no language name"},
        {"key,English\nhi,Hi\nbye,B\xff" "e\n", "t.csv: record 3: is not UTF-8 text"},
        {"key,English\nh\xc3,Hi\n", "t.csv: record 2: is not UTF-8 text"},
    };
    for (const auto& [csv, message] : cases) {
        try {
            TranslationImport::Files(csv, "t.csv", [](const std::string&) { return std::string(); });
            // Reached when the import did not throw. ADD_FAILURE records that and lets the
            // remaining cases run.
            ADD_FAILURE() << "accepted: " << csv;
        } catch (const engine::DataError& e) {
            // The full message is compared, since the sheet's name and record number are what lead
            // its editor to the mistake.
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

} // namespace
