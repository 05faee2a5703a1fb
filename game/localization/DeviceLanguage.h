#pragma once
// DeviceLanguage: the languages a device reports. Its names are what the preference store keeps as
// the chosen language and what the log lines show.
#include <string>
#include <string_view>

#include "engine/data/ReflectionFwd.h"

namespace Sources {

enum class DeviceLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish,
    Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Unknown,
};

inline constexpr const char* kDeviceLanguageNames[] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown",
};
inline constexpr int kDeviceLanguageCount = 43;

/// The name of a language ("Russian"); "Unknown" for a value outside the enumeration.
std::string LanguageName(DeviceLanguage language);
/// Parses a language name ignoring letter case ("english" → English); false when it names none.
bool ParseLanguageName(std::string_view name, DeviceLanguage& language);

} // namespace Sources

/// Data files name the languages.
template <>
struct engine::EnumNames<Sources::DeviceLanguage> {
    static inline const char* const* names = Sources::kDeviceLanguageNames;
    static constexpr int count = Sources::kDeviceLanguageCount;
};
