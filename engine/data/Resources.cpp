// TEMPORARY: minimal bodies so the tree links; replaced by the scene loading module.
#include "engine/data/Resources.h"

#include "engine/core/World.h"

namespace engine {
Resources::Resources(World& world) : _world(world) {}
Resources::~Resources() = default;
std::optional<Json> Resources::LoadJson(std::string_view) { return std::nullopt; }
GameObject* Resources::LoadTemplate(std::string_view) { return nullptr; }
GameObject* Resources::Template(std::string_view) { return nullptr; }
std::string Resources::FilePath(std::string_view p) const { return std::string(p); }
bool Resources::Exists(std::string_view) const { return false; }
void Resources::ReadRecordFile(std::string_view, const std::function<void(const Json&, LoadContext&)>&) {}
} // namespace engine
