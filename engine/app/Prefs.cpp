/*
 * Forwards each preference call to the store of the current world, keeping no copy here. The
 * runner opens that store before any start-up function or scene runs, so game code can read
 * preferences from its first call.
 */
#include "engine/app/Prefs.h"

#include "engine/app/World.h"
#include "engine/data/PrefStore.h"

namespace engine {

namespace {
PrefStore& Store() { return World::Current().prefs(); }
} // namespace

int Prefs::GetInt(const std::string& key, int fallback) { return Store().GetInt(key, fallback); }
void Prefs::SetInt(const std::string& key, int value) { Store().SetInt(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& fallback) { return Store().GetString(key, fallback); }
void Prefs::SetString(const std::string& key, const std::string& value) { Store().SetString(key, value); }
bool Prefs::HasKey(const std::string& key) { return Store().HasKey(key); }
void Prefs::DeleteKey(const std::string& key) { Store().DeleteKey(key); }
void Prefs::Save() { Store().Flush(); }

} // namespace engine
