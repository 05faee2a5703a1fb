// The translation sheet import: any sheet it accepts gives files that are JSON.
#include <cstdlib>

#include "FuzzWorld.h"
#include "engine/data/JsonFile.h"
#include "game/localization/TranslationImport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::fuzz::IgnoringDataErrors([&] {
        // The callback returns the same empty string whatever it is asked, so its answer never
        // varies between inputs.
        const auto files = Sources::TranslationImport::Files(std::string(reinterpret_cast<const char*>(data), size), "Fuzz.csv",
                                                            [](const std::string&) { return std::string(); });
        for (const auto& [path, text] : files) {
            try {
                engine::ParseJson(text, path);
            } catch (const engine::DataError&) {
                // Caught here, inside the loop: if it reached IgnoringDataErrors, a DataError from
                // ParseJson would be swallowed like that of a refused sheet.
                std::abort();
            }
        }
    });
    return 0;
}
