/*
 * Works out the device language from locale variables. Language picks the first variable with a
 * value and passes it to FromLocaleName, which cuts it down to a language code and looks that up
 * in a table. Chinese takes one more step, because its region or script decides which of three
 * enumerators is returned.
 */
#include "game/localization/DeviceLocale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace Sources {

namespace {

struct LanguageCode {
    const char* code;  // ISO 639 code, lower case
    DeviceLanguage language;
};

// Two- and three-letter codes, with the older codes some systems still report (iw, in, no, sh).
constexpr LanguageCode kCodes[] = {
    {"af", DeviceLanguage::Afrikaans},  {"ar", DeviceLanguage::Arabic},     {"eu", DeviceLanguage::Basque},
    {"be", DeviceLanguage::Belarusian}, {"bg", DeviceLanguage::Bulgarian},  {"ca", DeviceLanguage::Catalan},
    {"zh", DeviceLanguage::Chinese},    {"cs", DeviceLanguage::Czech},      {"da", DeviceLanguage::Danish},
    {"nl", DeviceLanguage::Dutch},      {"en", DeviceLanguage::English},    {"et", DeviceLanguage::Estonian},
    {"fo", DeviceLanguage::Faroese},    {"fi", DeviceLanguage::Finnish},    {"fr", DeviceLanguage::French},
    {"de", DeviceLanguage::German},     {"el", DeviceLanguage::Greek},      {"he", DeviceLanguage::Hebrew},
    {"iw", DeviceLanguage::Hebrew},     {"hu", DeviceLanguage::Hungarian},  {"is", DeviceLanguage::Icelandic},
    {"id", DeviceLanguage::Indonesian}, {"in", DeviceLanguage::Indonesian}, {"it", DeviceLanguage::Italian},
    {"ja", DeviceLanguage::Japanese},   {"ko", DeviceLanguage::Korean},     {"lv", DeviceLanguage::Latvian},
    {"lt", DeviceLanguage::Lithuanian}, {"nb", DeviceLanguage::Norwegian},  {"nn", DeviceLanguage::Norwegian},
    {"no", DeviceLanguage::Norwegian},  {"pl", DeviceLanguage::Polish},     {"pt", DeviceLanguage::Portuguese},
    {"ro", DeviceLanguage::Romanian},   {"ru", DeviceLanguage::Russian},    {"sr", DeviceLanguage::SerboCroatian},
    {"hr", DeviceLanguage::SerboCroatian}, {"bs", DeviceLanguage::SerboCroatian}, {"sh", DeviceLanguage::SerboCroatian},
    {"sk", DeviceLanguage::Slovak},     {"sl", DeviceLanguage::Slovenian},  {"es", DeviceLanguage::Spanish},
    {"sv", DeviceLanguage::Swedish},    {"th", DeviceLanguage::Thai},       {"tr", DeviceLanguage::Turkish},
    {"uk", DeviceLanguage::Ukrainian},  {"vi", DeviceLanguage::Vietnamese},
};

// The unsigned char parameter matters: std::tolower is undefined for the negative values that a
// plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Chinese is told apart by its region or script: mainland and Singapore write simplified
// characters, Taiwan, Hong Kong and Macau traditional ones.
// The script comes before the region when both are given ("zh_Hant_HK").
DeviceLanguage ChineseOf(std::string_view rest) {
    // Only the first part after the language counts: "hant_hk" gives "hant". Without a separator
    // the whole rest is taken.
    std::string_view first = rest.substr(0, rest.find_first_of("_-"));
    for (const char* simplified : {"cn", "sg", "hans"})
        if (first == simplified) return DeviceLanguage::ChineseSimplified;
    for (const char* traditional : {"tw", "hk", "mo", "hant"})
        if (first == traditional) return DeviceLanguage::ChineseTraditional;
    // Plain "zh", or a region outside both lists, stays the general Chinese.
    return DeviceLanguage::Chinese;
}

} // namespace

DeviceLanguage DeviceLocale::Language() { return Language([](const char* name) { return std::getenv(name); }); }

DeviceLanguage DeviceLocale::Language(const Getenv& getenv) {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(variable);
        // The first value that is not empty settles the result, even when it names no known
        // language: "xx" in LANGUAGE gives Unknown although LANG may hold "ru_RU".
        if (value && *value) return FromLocaleName(value);
    }
    return DeviceLanguage::Unknown;
}

DeviceLanguage DeviceLocale::FromLocaleName(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the first entry of a LANGUAGE list.
    locale = locale.substr(0, locale.find(':'));
    // Traced for "zh_TW.UTF-8": the cut leaves "zh_TW", the split falls at 2, code becomes "zh"
    // and rest "tw", and ChineseOf returns ChineseTraditional.
    locale = locale.substr(0, locale.find_first_of(".@"));
    size_t split = locale.find_first_of("_-");
    std::string code = Lower(locale.substr(0, split));
    // The check for npos is needed because npos + 1 wraps to 0, which would make rest repeat the
    // whole name.
    std::string rest = split == std::string_view::npos ? "" : Lower(locale.substr(split + 1));
    for (const LanguageCode& entry : kCodes) {
        // Codes are compared whole, so "C" or "POSIX", lowered to "c" and "posix", match nothing
        // and fall through to Unknown.
        if (code != entry.code) continue;
        return entry.language == DeviceLanguage::Chinese ? ChineseOf(rest) : entry.language;
    }
    return DeviceLanguage::Unknown;
}

} // namespace Sources
