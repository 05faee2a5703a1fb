// Translation files, read as the localization reads each one.
#include "FuzzWorld.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordContext.h"
#include "game/localization/DataTranslation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::fuzz::FuzzWorld& world = engine::fuzz::FuzzWorld::Shared();
    engine::fuzz::IgnoringDataErrors([&] {
        const engine::Json json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.json");
        // The context borrows the shared world's resources, so templates loaded for one input are
        // still there for the next.
        engine::RecordContext ctx("Fuzz.json", &world.resources());
        Sources::DataTranslation translation;
        engine::ReadRecord(json, translation, ctx);
        // Reached only when the whole record was read; a DataError thrown here is dropped like one
        // from the parser.
        translation.CheckUnique("Fuzz.json");
    });
    return 0;
}
