/*
 * Maps content paths to files and reads them as JSON, records or templates. Template builds each
 * template once through a SceneLoader and keeps its root in _templates. Loading one template can
 * ask for others, so _loading works as a stack that reveals cycles, and _fresh lists what to drop
 * when the outermost load fails.
 */
#include "engine/data/Resources.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/ObjectWorld.h"
#include "engine/data/ContentPath.h"
#include "engine/data/JsonFile.h"
#include "engine/data/RecordContext.h"
#include "engine/data/SceneLoader.h"

namespace engine {

namespace {
std::string ResourcePath(std::string_view path) { return "resources/" + std::string(path); }
} // namespace

Resources::Resources(ObjectWorld& world) : _world(world) {}

Resources::~Resources() = default;

std::string Resources::FilePath(std::string_view contentPath) const {
    return ContentFile(_world.app().contentPath, contentPath, ".json");
}

std::string Resources::ResourceFilePath(std::string_view path) const { return FilePath(ResourcePath(path)); }

bool Resources::Exists(std::string_view contentPath) const {
    return ContentPathProblem(contentPath).empty() && std::filesystem::is_regular_file(FilePath(contentPath));
}

std::optional<Json> Resources::LoadJson(std::string_view path) { return ReadJsonFile(ResourceFilePath(path)); }

// Template throws for a missing file, so the check comes first to give nullptr instead. The root
// is kept under the prefixed path: "UI/Menu" is stored as "resources/UI/Menu".
GameObject* Resources::LoadTemplate(std::string_view path) {
    std::string contentPath = ResourcePath(path);
    return Exists(contentPath) ? Template(contentPath) : nullptr;
}

void Resources::ReadRecordFile(std::string_view path, const std::function<void(const Json&, LoadContext&)>& read) {
    std::string file = ResourceFilePath(path);
    std::optional<Json> json = ReadJsonFile(file);
    if (!json) throw DataError(file, "", "missing resource file");
    RecordContext ctx(file, this);
    read(*json, ctx);
}

GameObject* Resources::Template(std::string_view contentPath) {
    if (auto it = _templates.find(contentPath); it != _templates.end()) return it->second;
    std::string path(contentPath);
    std::string file = FilePath(path);
    auto cycle = std::find_if(_loading.begin(), _loading.end(), [&](const Loading& l) { return l.path == path; });
    if (cycle != _loading.end()) {
        // With X, A and B loading and A asked for again, the chain starts at A and leaves X out: A
        // -> B -> A, each as a file path.
        std::string chain;
        for (auto it = cycle; it != _loading.end(); ++it) chain += FilePath(it->path) + " -> ";
        throw DataError(file, "", "template cycle: " + chain + file);
    }
    std::optional<Json> json = ReadJsonFile(file);
    if (!json) throw DataError(file, "", "missing template file");

    bool outermost = _loading.empty();
    // Nested loads add to the outermost load's list, so only the outermost one may clear it.
    if (outermost) _fresh.clear();
    _loading.push_back(Loading{path, nullptr});
    GameObject* root = nullptr;
    try {
        // The loader lives inside the try: on a throw its destructor frees the unfinished tree
        // before the handler frees the templates loaded for it.
        SceneLoader loader(_world, *this, file);
        root = loader.BuildTemplate(*json);
        _loading.back().root = root;  // its own references may name it from here on
        loader.ResolveReferences();
        loader.Release();
    } catch (...) {
        _loading.pop_back();
        if (outermost) {
            // Templates loaded for this one may refer to it: none of them is kept.
            for (const std::string& p : _fresh) {
                auto it = _templates.find(p);
                _world.FreeDetached(it->second);
                _templates.erase(it);
            }
            _fresh.clear();
        }
        throw;
    }
    _loading.pop_back();
    _templates.emplace(path, root);
    _fresh.push_back(path);
    return root;
}

// Also gives nullptr while the objects are still being built, since root is set only after
// BuildTemplate returns.
GameObject* Resources::BeingLoaded(std::string_view contentPath) const {
    for (const Loading& l : _loading)
        if (l.path == contentPath) return l.root;
    return nullptr;
}

std::string Resources::TemplatePathOf(const GameObject* object) const {
    for (const auto& [path, root] : _templates)
        if (root == object) return path;
    return {};
}

} // namespace engine
