#pragma once
// PrefUtils: the preference key of the stored level. (The score key "pref_score" has no constant.)
namespace Utils {

class PrefUtils {
public:
    static constexpr const char* PREF_LEVEL = "pref_level";
};

} // namespace Utils
