// The device language from the locale variables: which variable wins, and how locale names map.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/localization/DeviceLocale.h"

namespace {

using Sources::DeviceLanguage;
using Sources::DeviceLocale;

// Letter case, the encoding after the dot and the part after @ do not affect the result. Chinese
// depends on what follows zh: CN gives Simplified, TW or Hant gives Traditional, and a bare zh
// stays general. In a colon-separated list the first entry decides, so "uk:ru:en" is Ukrainian.
TEST(DeviceLocale, LocaleNamesMapToLanguages) {
    const std::pair<const char*, DeviceLanguage> cases[] = {
        {"ru_RU.UTF-8", DeviceLanguage::Russian},
        {"uk_UA.UTF-8", DeviceLanguage::Ukrainian},
        {"de_AT", DeviceLanguage::German},
        {"es", DeviceLanguage::Spanish},
        {"EN_us.utf8", DeviceLanguage::English},
        {"sr_RS@latin", DeviceLanguage::SerboCroatian},
        {"nb_NO.UTF-8", DeviceLanguage::Norwegian},
        {"th_TH", DeviceLanguage::Thai},
        {"zh_CN.UTF-8", DeviceLanguage::ChineseSimplified},
        {"zh_TW", DeviceLanguage::ChineseTraditional},
        {"zh_Hant_HK", DeviceLanguage::ChineseTraditional},
        {"zh", DeviceLanguage::Chinese},
        {"uk:ru:en", DeviceLanguage::Ukrainian},
        {"C", DeviceLanguage::Unknown},
        {"POSIX", DeviceLanguage::Unknown},
        {"C.UTF-8", DeviceLanguage::Unknown},
        {"xx_YY", DeviceLanguage::Unknown},
        {"", DeviceLanguage::Unknown},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(DeviceLocale::FromLocaleName(locale), language) << locale;
}

// A variable set to an empty text counts as unset: in the second row LANGUAGE is "", so LC_ALL
// decides and the answer is Russian.
TEST(DeviceLocale, TheFirstSetVariableWinsInTheOrderLanguageLcAllLcMessagesLang) {
    struct Case {
        std::map<std::string, std::string> environment;
        DeviceLanguage language;
    };
    const Case cases[] = {
        {{{"LANGUAGE", "de"}, {"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "uk_UA"}}, DeviceLanguage::German},
        {{{"LANGUAGE", ""}, {"LC_ALL", "ru_RU.UTF-8"}, {"LANG", "uk_UA"}}, DeviceLanguage::Russian},
        {{{"LC_MESSAGES", "es_ES"}, {"LANG", "uk_UA"}}, DeviceLanguage::Spanish},
        {{{"LANG", "uk_UA.UTF-8"}}, DeviceLanguage::Ukrainian},
        {{{"LANG", "th_TH.UTF-8"}}, DeviceLanguage::Thai},
        {{}, DeviceLanguage::Unknown},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the machine's own locale has no influence. It
        // returns null for a missing name but "" for an empty value, and the pointers stay valid
        // because the map outlives the call.
        auto getenv = [&](const char* name) -> const char* {
            auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        };
        EXPECT_EQ(DeviceLocale::Language(getenv), c.language);
    }
}

} // namespace
