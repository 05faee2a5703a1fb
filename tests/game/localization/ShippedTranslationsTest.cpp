// The shipped content: every label with words goes through a localizer whose key every language
// translates, the five translations hold the same keys, and the debug console shows the language.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>

#include "engine/app/World.h"
#include "engine/core/GameObject.h"
#include "engine/data/AtomicFile.h"
#include "engine/graphics/DebugConsole.h"
#include "LocalizationFixture.h"

namespace loctest {
namespace {

namespace fs = std::filesystem;
using Sources::DeviceLanguage;

const fs::path kContent = TEST_CONTENT_DIR;

// A file that cannot be read makes value() throw, so a missing translation fails the test instead
// of counting as one without keys.
engine::Json Parse(const fs::path& file) { return engine::Json::parse(engine::ReadTextFile(file.string()).value()); }

// Returning a set makes the comparison independent of the order in which a file lists its entries.
std::set<std::string> KeysOf(const fs::path& file) {
    std::set<std::string> keys;
    // Held in a local because the loop below walks a reference into it. Looping over
    // Parse(file)["_translations"] directly would leave that reference dangling once the temporary
    // is gone.
    engine::Json translation = Parse(file);
    for (const auto& pair : translation["_translations"]) keys.insert(pair["key"].get<std::string>());
    return keys;
}

// "path: key" for every text label with a letter in it, the key empty when it has no localizer.
void CollectLabels(const engine::Json& object, const std::string& path, std::vector<std::string>& labels) {
    // With path "" an object "Menu" gives "/Menu", and its child "Play" gives "/Menu/Play". An
    // object without a name leaves a trailing slash.
    std::string here = path + "/" + object.value("name", "");
    const engine::Json components = object.value("components", engine::Json::array());
    for (const auto& component : components) {
        std::string text = component.value("text", "");
        // Labels such as "12" or "-" need no translation and are skipped. The lambda takes an
        // unsigned char because isalpha is undefined for negative values, which UTF-8 bytes can be
        // where char is signed.
        if (component["type"] != "Text" || std::none_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); }))
            continue;
        std::string key;
        // The localizer must sit on the same object as the text, before or after it in the list.
        // With none, key stays empty and the caller reports the label.
        for (const auto& other : components)
            if (other["type"] == "LocalizerText") key = other["_key"];
        labels.push_back(here + ": " + key);
    }
    for (const auto& child : object.value("children", engine::Json::array())) CollectLabels(child, here, labels);
}

TEST(ShippedTranslations, EveryLanguageHoldsTheKeysOfTheDefault) {
    // English is the reference. Comparing whole sets catches both a key that a language lacks and
    // one that it has beyond the English ones.
    std::set<std::string> english = KeysOf(kContent / "resources/Localization/English.json");
    for (const char* language : {"Russian", "Spanish", "German", "Ukrainian"})
        EXPECT_EQ(KeysOf(kContent / "resources/Localization" / (std::string(language) + ".json")), english) << language;
}

TEST(ShippedTranslations, EveryLabelWithWordsIsLocalizedWithAKeyThatIsTranslated) {
    std::set<std::string> keys = KeysOf(kContent / "resources/Localization/English.json");
    std::vector<std::string> labels;
    for (const auto& entry : fs::recursive_directory_iterator(kContent / "resources/UI"))
        if (entry.path().extension() == ".json") CollectLabels(Parse(entry.path()), "", labels);
    // Guards against passing without checking anything, as would happen if the folder walk found
    // no labels. It stands before the next loop so that it counts the labels of the UI folder
    // alone.
    EXPECT_GE(labels.size(), 12u);
    // The labels of the templates (the runners' lines, the celebration) and of the scenes' own HUDs.
    for (const char* folder : {"templates", "scenes"})
        for (const auto& entry : fs::recursive_directory_iterator(kContent / folder)) {
            if (entry.path().extension() != ".json") continue;
            const engine::Json file = Parse(entry.path());
            // A file with an "objects" list is walked object by object. Any other file is taken as
            // one object and wrapped in an array, so that the same loop serves both.
            for (const auto& object : file.contains("objects") ? file["objects"] : engine::Json::array({file}))
                CollectLabels(object, entry.path().stem().string(), labels);
        }
    for (const std::string& label : labels) {
        // Undoes the joining in CollectLabels: "/Menu/Play: play" gives "play", and "/Menu/Logo: "
        // gives an empty key, since substr at the very end returns an empty string.
        std::string key = label.substr(label.find(": ") + 2);
        EXPECT_TRUE(keys.count(key)) << label << (key.empty() ? " has no LocalizerText" : " names a key without translation");
    }
}

// Links the shipped localization and console files into the fixture's own content folder, so the
// console runs on the real texts without copies that could go stale.
class ShippedConsole : public LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // The links are created inside this folder, so it has to exist first. An existing folder
        // is no error here.
        fs::create_directories(content.Path("resources"));
        fs::create_directory_symlink(kContent / "resources/Localization", content.Path("resources/Localization"));
        fs::create_symlink(kContent / "resources/Localization.json", content.Path("resources/Localization.json"));
        fs::create_symlink(kContent / "resources/DebugConsole.json", content.Path("resources/DebugConsole.json"));
    }
};

TEST_F(ShippedConsole, ShowsTheCurrentLanguageInItsOwnWordsAndTranslatesItsLabels) {
    StartService(DeviceLanguage::Ukrainian);
    engine::GameObject* console = world.Instantiate(world.resources().LoadTemplate("DebugConsole"));
    auto* debug = console->GetComponent<engine::DebugConsole>();
    EXPECT_EQ(debug->statusLine, "Мова: Українська (Ukrainian)");
    EXPECT_EQ(debug->labels.warning, "Попередження");
    EXPECT_EQ(debug->labels.filter, "фільтр");
    // No frame runs between the change and the checks: the console that already exists must take
    // over the new language during Set itself.
    Sources::Game::Localization->Set(DeviceLanguage::Spanish);
    EXPECT_EQ(debug->statusLine, "Idioma: Español (Spanish)");
    EXPECT_EQ(debug->labels.clear, "Borrar");
    EXPECT_EQ(debug->labels.title, "Consola");
    // Belarusian is not among the five shipped languages, so another has to stand in: the console
    // then names Russian, the language really shown.
    Sources::Game::Localization->Set(DeviceLanguage::Belarusian);
    EXPECT_EQ(debug->statusLine, "Язык: Русский (Russian)");
}

} // namespace
} // namespace loctest
