/*
 * Builds the one world the fuzz targets share, and makes and copies components through the
 * registry, looked up by the dynamic type of the source component. A type the registry does not
 * know yields a null component and copies nothing.
 */
#include "FuzzWorld.h"

#include <spdlog/spdlog.h>

#include "engine/data/ComponentRegistry.h"

namespace engine::fuzz {

FuzzWorld::FuzzWorld() : _resources(std::make_unique<Resources>(*this)) { app().contentPath = BOTTLESNATCH_CONTENT_DIR; }

FuzzWorld& FuzzWorld::Shared() {
    // The initializer runs once, at the first call, and turns logging off before the world is
    // built.
    static FuzzWorld* world = [] {
        spdlog::set_level(spdlog::level::off);
        return new FuzzWorld();  // never destroyed: templates loaded once stay for the whole run
    }();
    return *world;
}

std::unique_ptr<Component> FuzzWorld::MakeComponentLike(const Component& original) const {
    const ComponentType* type = ComponentRegistry::Instance().Find(typeid(original));
    return type ? type->Create() : nullptr;
}

void FuzzWorld::CopyComponentFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap) const {
    if (const ComponentType* type = ComponentRegistry::Instance().Find(typeid(from))) type->CopyFields(from, to, remap);
}

} // namespace engine::fuzz
