/*
 * Converts between languages and their names, using the enumerator's number as the index into the
 * name table.
 */
#include "game/localization/DeviceLanguage.h"

#include <algorithm>
#include <cctype>

namespace Sources {

// These catch a changed count at compile time, but not two names in the wrong order.
static_assert(std::size(kDeviceLanguageNames) == kDeviceLanguageCount);
static_assert(static_cast<int>(DeviceLanguage::Unknown) == kDeviceLanguageCount - 1);

std::string LanguageName(DeviceLanguage language) {
    int index = static_cast<int>(language);
    if (index < 0 || index >= kDeviceLanguageCount) return kDeviceLanguageNames[kDeviceLanguageCount - 1];
    return kDeviceLanguageNames[index];
}

bool ParseLanguageName(std::string_view name, DeviceLanguage& language) {
    auto sameLetters = [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); };
    for (int i = 0; i < kDeviceLanguageCount; ++i) {
        std::string_view candidate = kDeviceLanguageNames[i];
        // Comparing both ranges to their ends also compares lengths, so "Chinese" does not match
        // "ChineseSimplified".
        if (std::equal(name.begin(), name.end(), candidate.begin(), candidate.end(), sameLetters)) {
            language = static_cast<DeviceLanguage>(i);
            return true;
        }
    }
    return false;
}

} // namespace Sources
