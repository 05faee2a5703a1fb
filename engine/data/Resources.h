#pragma once
// Resources: content loaded by content path. Content paths are relative to the content folder and
// name a JSON file without its extension ("templates/Tile" → <content>/templates/Tile.json).
// Resources of the game ("Config", "UI/Screens/ScreenGame", "DebugConsole") live under
// <content>/resources/. Missing resources give nothing, so callers decide what a missing one means;
// a resource that exists but is malformed throws DataError naming the file and the path inside it.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Reflection.h"

namespace engine {

class GameObject;
class ObjectWorld;

class Resources {
public:
    explicit Resources(ObjectWorld& world);
    ~Resources();
    /// The world the templates are made in.
    ObjectWorld& world() const { return _world; }

    /// The JSON of <content>/resources/<path>.json, or nothing when there is no such file.
    std::optional<Json> LoadJson(std::string_view path);
    /// A resource read as a reflected record (unknown members are errors), or nullptr when absent.
    template <Reflected T>
    std::shared_ptr<T> Load(std::string_view path);
    /// The template of <content>/resources/<path>.json, or nullptr when there is no such file.
    GameObject* LoadTemplate(std::string_view path);

    /// The template at a content path ("templates/Tile"), loaded once and kept; throws DataError
    /// when it is missing or malformed (or instances itself, directly or through others: the error
    /// lists the chain of files). Templates are never live: Instantiate makes live copies. A failed
    /// load keeps nothing: the templates first loaded for it are dropped again.
    GameObject* Template(std::string_view contentPath);
    /// For loaders: the root of a template whose objects are built and whose references are being
    /// resolved right now (so references may name it), or nullptr.
    GameObject* BeingLoaded(std::string_view contentPath) const;
    /// The content path of a loaded template's root, or empty for any other object.
    std::string TemplatePathOf(const GameObject* object) const;
    /// The file a content path names.
    std::string FilePath(std::string_view contentPath) const;
    /// The file of a resource ("Config" → <content>/resources/Config.json).
    std::string ResourceFilePath(std::string_view path) const;
    bool Exists(std::string_view contentPath) const;

private:
    /// Reads a record from a resource file (the JSON and the context that resolves its references).
    void ReadRecordFile(std::string_view path, const std::function<void(const Json&, LoadContext&)>& read);
    ObjectWorld& _world;
    struct Loading {
        std::string path;
        GameObject* root = nullptr;  // set once its objects are built
    };
    std::map<std::string, GameObject*, std::less<>> _templates;
    std::vector<Loading> _loading;   // templates being loaded, outermost first (reports cycles)
    std::vector<std::string> _fresh; // templates kept since the outermost load began
};

template <Reflected T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    if (!Exists(std::string("resources/") + std::string(path))) return nullptr;
    auto record = std::make_shared<T>();
    ReadRecordFile(path, [&](const Json& json, LoadContext& ctx) { ReadRecord(json, *record, ctx); });
    return record;
}

} // namespace engine
