#pragma once
// Prefs: the current world's preference store (engine/data/PrefStore.h), as game code reads it.
#include <string>

namespace engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void Save();
};

} // namespace engine
