// Scene files, with templates from the shipped content; what loads is freed again.
#include "FuzzWorld.h"
#include "engine/data/JsonFile.h"
#include "engine/data/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::fuzz::FuzzWorld& world = engine::fuzz::FuzzWorld::Shared();
    engine::fuzz::IgnoringDataErrors([&] {
        const engine::Json json = engine::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz.json");
        // The loader lives only inside the lambda, so a DataError from building or resolving
        // destroys it before the next input.
        engine::SceneLoader loader(world, world.resources(), "Fuzz.json");
        loader.BuildScene(json, "Fuzz");
        loader.ResolveReferences();
        // The world is shared by the whole run; roots left in it would pile up from input to
        // input.
        for (engine::GameObject* root : loader.Release()) world.FreeDetached(root);
    });
    return 0;
}
