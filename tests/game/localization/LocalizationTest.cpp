// The translation service: which language a start chooses (run choice, stored choice, device
// language, aliases, the default), what it stores and logs, and how keys translate.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>

#include "game/localization/Localization.h"
#include "LocalizationFixture.h"

namespace loctest {
namespace {

using Sources::DeviceLanguage;
using Sources::Localization;

// One row describes one start of the service. The test writes the row's translations and the asset
// that lists them, sets the stored and run choices, makes the service, and then checks the chosen
// language and the log. The single expected language is compared with three results: the current
// translation, the text of "hello" and the stored preference.
struct StartCase {
    const char* name;
    // The order matters to the alias rows. "Russian:Ukrainian,Belarusian" writes Russian.json with
    // two aliases, and "English" writes a file with none.
    std::vector<std::string> translations;  // "Language" or "Language:Alias1,Alias2", in asset order
    DeviceLanguage device;
    // nullptr leaves the preference unset, so the choice passes on to the device language.
    const char* stored;     // preference text before the start, nullptr for none
    const char* run;        // --language, "" for none
    const char* current;    // expected current translation's language
    // Compared whole and in order, so one extra or missing line at the start fails the row.
    std::vector<std::string> lines;  // expected log lines of the start, "I ", "E " for the level
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Start : public LocalizationFixture, public ::testing::WithParamInterface<StartCase> {};

TEST_P(Start, ChoosesStoresAndLogsTheLanguage) {
    const StartCase& c = GetParam();
    std::vector<std::string> languages;
    for (const std::string& entry : c.translations) {
        // Without a colon find gives npos, and substr then takes the whole entry as the language.
        std::string language = entry.substr(0, entry.find(':'));
        std::vector<std::string> aliases;
        std::istringstream list(entry.find(':') == std::string::npos ? "" : entry.substr(entry.find(':') + 1));
        // An empty list makes the first getline fail, so an entry without a colon gets no aliases.
        for (std::string alias; std::getline(list, alias, ',');) aliases.push_back(alias);
        // The value of "hello" is the language's own name, so translating it tells which file is
        // serving.
        WriteTranslation(language, {"hello=" + language}, aliases);
        languages.push_back(language);
    }
    // English is the default in every row, so each row must also list English, or the asset would
    // name a translation that was never written.
    WriteAsset(languages, "English");
    // Both choices have to be in place before StartService, because the language is chosen while
    // the service is being made.
    if (c.stored) world.prefs().SetString(Localization::LANGUAGE_PREFS_KEY, c.stored);
    Localization::UseLanguageForRun(c.run);
    log.Clear();

    Localization& service = StartService(c.device);

    // A fatal check, since the next line dereferences the translation.
    ASSERT_TRUE(service.Translation());
    EXPECT_EQ(Sources::LanguageName(service.Translation()->Language()), c.current);
    EXPECT_EQ(service.Translate("hello"), c.current);
    // What is stored is the serving language, not the one asked for: a Ukrainian device served by
    // Russian's alias stores "Russian", a stored "english" becomes "English", and a run choice
    // replaces the earlier stored one.
    EXPECT_EQ(world.prefs().GetString(Localization::LANGUAGE_PREFS_KEY), c.current);
    std::vector<std::string> lines;
    for (const engine::LogLine& line : log.Lines())
        lines.push_back((line.level == engine::LogLevel::Error ? "E " : line.level == engine::LogLevel::Warning ? "W " : "I ") + line.text);
    EXPECT_EQ(lines, c.lines);
}

// Alias rows log one line per match in asset order, and the last line names the winner: with
// Russian and then Ukrainian both aliasing Belarusian, Ukrainian ends up current. An unreadable
// stored text leads to the default and not to the device language, so "Klingon" on a Russian
// device gives English. The row names become test names, so they must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, Start,
    ::testing::Values(
        StartCase{"UnsupportedDeviceGetsTheDefault", {"English", "Russian"}, DeviceLanguage::Thai, nullptr, "", "English",
                  {"I Language Thai not found, set default English"}},
        StartCase{"UnknownDeviceIsEnglish", {"Russian", "English"}, DeviceLanguage::Unknown, nullptr, "", "English",
                  {"I Set current language: English"}},
        StartCase{"OwnTranslationBeatsAnEarlierAlias", {"English", "Russian:Ukrainian", "Ukrainian"}, DeviceLanguage::Ukrainian, nullptr, "",
                  "Ukrainian", {"I Set current language: Ukrainian as Russian", "I Set current language: Ukrainian"}},
        StartCase{"AliasServesTheDevice", {"English", "Russian:Ukrainian,Belarusian"}, DeviceLanguage::Ukrainian, nullptr, "",
                  "Russian", {"I Set current language: Ukrainian as Russian"}},
        StartCase{"LaterAliasWins", {"English", "Russian:Belarusian", "Ukrainian:Belarusian"}, DeviceLanguage::Belarusian, nullptr,
                  "", "Ukrainian", {"I Set current language: Belarusian as Russian", "I Set current language: Belarusian as Ukrainian"}},
        StartCase{"StoredChoiceWinsOverTheDevice", {"English", "Russian"}, DeviceLanguage::English, "Russian", "", "Russian",
                  {"I Set current language: Russian"}},
        StartCase{"StoredNameInOtherLetterCaseParses", {"Russian", "English"}, DeviceLanguage::Russian, "english", "", "English",
                  {"I Set current language: English"}},
        StartCase{"StoredTextThatIsNoLanguage", {"English", "Russian"}, DeviceLanguage::Russian, "Klingon", "", "English",
                  {"E Language Klingon not found, set default English", "I Set current language: English"}},
        StartCase{"RunChoiceWinsOverTheStoredOne", {"English", "Russian"}, DeviceLanguage::English, "English", "RUSSIAN",
                  "Russian", {"I Set current language: Russian"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both starts share the same preferences. The second log line lacks "as Russian", which shows that
// the stored name was read and the alias was not searched again.
TEST_F(LocalizationFixture, AnAliasChoiceIsStoredAsTheServingLanguageAndReadSoOnTheNextStart) {
    WriteTranslation("English", {"hello=Hello"});
    WriteTranslation("Russian", {"hello=Привет"}, {"Ukrainian"});
    WriteAsset({"English", "Russian"}, "English");
    StartService(DeviceLanguage::Ukrainian);
    EXPECT_EQ(world.prefs().GetString(Localization::LANGUAGE_PREFS_KEY), "Russian");
    log.Clear();
    StartService(DeviceLanguage::Ukrainian);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"Set current language: Russian"});
}

// No asset is written here, so the service has no translations. Setting a language must then
// change nothing and leave the preference unset.
TEST_F(LocalizationFixture, WithoutTheAssetNothingIsCurrentAndKeysShowThemselves) {
    Localization& service = StartService(DeviceLanguage::English);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Not found Localization.asset in Resources foulder. Initialization of localization system has been stopped."));
    EXPECT_FALSE(service.Translation());
    EXPECT_TRUE(service.Translations().empty());
    service.Set(DeviceLanguage::Russian);
    EXPECT_FALSE(service.Translation());
    EXPECT_EQ(service.Translate("hello"), "hello");
    EXPECT_FALSE(world.prefs().HasKey(Localization::LANGUAGE_PREFS_KEY));
}

TEST_F(LocalizationFixture, ABrokenAssetIsReportedWithItsFileAndNothingIsCurrent) {
    struct Case {
        const char* what;
        std::function<void()> write;
        const char* fragment;
    };
    const Case cases[] = {
        {"duplicate key", [this] {
             // Indexes in the messages count from zero: the second "a" is the third pair, hence
             // _translations[2].
             WriteTranslation("English", {"a=1", "b=2", "a=3"});
             WriteAsset({"English"}, "");
         }, "English.json: _translations[2].key: the key \"a\" occurs twice"},
        {"duplicate sprite", [this] {
             // A sprite's name is the last part of its path, so these two different paths both
             // give "Logo".
             WriteTranslation("English", {"a=1"}, {}, {"textures/en/Logo", "textures/Logo"});
             WriteAsset({"English"}, "");
         }, "English.json: _sprites[1]: the sprite name \"Logo\" occurs twice"},
        {"missing translation", [this] {
             WriteTranslation("English", {"a=1"});
             // German is listed but its file is never written, and its place in the list gives
             // index 1.
             WriteAsset({"English", "German"}, "English");
         }, "Localization.json: _translations[1]: no translation resource \"Localization/German\""},
        {"no translation at all", [this] { WriteAsset({}, ""); },
         "Localization.json: _translations: names no translation and there is no _default"},
        {"unknown language", [this] {
             WriteTranslation("Elvish", {"a=1"});
             WriteAsset({"Elvish"}, "");
         }, "Elvish.json: _language: unknown value \"Elvish\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one content folder, so the files of the previous case are removed before
        // the next ones are written.
        std::filesystem::remove_all(content.Path("resources"));
        c.write();
        // Cleared for each case, so that an earlier case's error can't satisfy this check.
        log.Clear();
        Localization& service = StartService(DeviceLanguage::English);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.fragment)) << ::testing::PrintToString(log.Texts());
        EXPECT_FALSE(service.Translation());
    }
}

// The subscriber translates inside the callback, so the texts it records show which translation
// was current when the event was raised. Two Set calls must give exactly two entries.
TEST_F(LocalizationFixture, SettingALanguageRaisesOnLocalizeOnceAfterTheTranslationIsCurrent) {
    WriteEnglishAndRussian();
    Localization& service = StartService(DeviceLanguage::English);
    std::vector<std::string> seen;
    service.OnLocalize.Subscribe([&] { seen.push_back(service.Translate("hello")); });
    service.Set(DeviceLanguage::Russian);
    // The front translation is English, the first one the fixture's asset lists.
    service.Set(*service.Translations().front());
    EXPECT_EQ(seen, (std::vector<std::string>{"Привет", "Hello"}));
    EXPECT_EQ(world.prefs().GetString(Localization::LANGUAGE_PREFS_KEY), "English");
}

TEST_F(LocalizationFixture, AMissingKeyIsLoggedEachTimeAndShowsTheKey) {
    WriteEnglishAndRussian();
    Localization& service = StartService(DeviceLanguage::English);
    log.Clear();
    EXPECT_EQ(service.Translate("nope"), "nope");
    EXPECT_EQ(service.Translate("nope"), "nope");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>(2, "Translation for key [nope] was not found, the value of the key itself is used"));
}

TEST_F(LocalizationFixture, FormattedTranslationsFillTheirPlaceholders) {
    // In "braces" the doubled braces stand for single ones around the placeholder: {{ gives {, {0}
    // gives x and }} gives }, so the result is {x}. In "coins" the numbers pick the values, so 3
    // and 10 give 10/3.
    WriteTranslation("English", {"coins={1}/{0} coins", "braces={{{0}}}", "short={0} and {1}", "stray=a } b {x}"});
    WriteAsset({"English"}, "");
    Localization& service = StartService(DeviceLanguage::English);
    struct Case {
        const char* key;
        std::vector<std::string> values;
        const char* text;
        bool warns;
    };
    // A placeholder without a value, a lone brace and a non-numeric placeholder stay in the text
    // as written and cause a warning, while the placeholders that can be filled still are.
    const Case cases[] = {
        {"coins", {"3", "10"}, "10/3 coins", false},
        {"braces", {"x"}, "{x}", false},
        {"short", {"one"}, "one and {1}", true},
        {"stray", {}, "a } b {x}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log.Clear();
        EXPECT_EQ(service.Translate(c.key, c.values), c.text);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "is not a format"), c.warns);
    }
}

// Both translations have a sprite named "Logo", so the path returned shows which translation was
// searched. A missing sprite gives false and logs nothing, unlike a missing key.
TEST_F(LocalizationFixture, SpritesAreFoundByTheirOwnNameInTheCurrentTranslation) {
    WriteTranslation("English", {"a=1"}, {}, {"textures/en/Logo"});
    WriteTranslation("Russian", {"a=1"}, {}, {"textures/ru/Logo"});
    WriteAsset({"English", "Russian"}, "English");
    Localization& service = StartService(DeviceLanguage::Russian);
    log.Clear();
    std::string sprite;
    EXPECT_TRUE(service.TranslateSprite("Logo", sprite));
    EXPECT_EQ(sprite, "textures/ru/Logo");
    EXPECT_FALSE(service.TranslateSprite("Missing", sprite));
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
} // namespace loctest
