// The preference store's file: read from a file as the game reads it, never written.
#include <unistd.h>

#include <fstream>

#include "FuzzWorld.h"
#include "engine/data/PrefStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::fuzz::FuzzWorld::Shared();  // silences the log
    static const std::string path = "/tmp/bottlesnatch-fuzz-prefs-" + std::to_string(::getpid()) + ".json";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::PrefStore store;
    store.Open(path, false);
    store.GetInt("pref_level");
    return 0;
}
