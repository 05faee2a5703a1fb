#pragma once
// DeviceLocale: the device's language as this desktop reports it, from the locale variables
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG (the first one set and not empty wins).
#include <functional>
#include <string_view>

#include "game/localization/DeviceLanguage.h"

namespace Sources {

class DeviceLocale {
public:
    /// Reads an environment variable: its value, or nullptr when unset.
    using Getenv = std::function<const char*(const char*)>;

    /// The language of the process's environment; Unknown when no variable is set or its locale
    /// names no language of the enumeration.
    static DeviceLanguage Language();
    /// The same, reading the variables through getenv.
    static DeviceLanguage Language(const Getenv& getenv);
    /// The language of one locale name: "ru_RU.UTF-8" → Russian, "pt_BR" → Portuguese,
    /// "zh_TW" → ChineseTraditional; "C", "POSIX" and unknown codes → Unknown. A LANGUAGE list
    /// ("uk:ru") is read by its first entry.
    static DeviceLanguage FromLocaleName(std::string_view locale);
};

} // namespace Sources
