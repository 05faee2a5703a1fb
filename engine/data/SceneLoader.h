#pragma once
// SceneLoader: builds the objects of one scene or template file as detached trees (nothing runs
// until they go live), then resolves the file's references once the whole file is built, so
// references may point forward. Whatever a loader built is freed when it is destroyed, unless
// Release took it: a file that fails to load leaves nothing behind.
//
// Errors name the file and the path inside it; objects are named by index and name, components by
// index and type:  objects[2](Player)/children[0](Hand).components[1](Trigger).radius
// A template file's root object is "root(<name>)"; overrides add .overrides["Arm:Mover"]; a
// scene's own overrides are overrides["Player/Arm:Mover"].
//
// Required references (see Reflection.h) are judged once the file's references resolve: a
// component of this file, or a template copy's component that the file overrides, is refused when
// one of them is unset or broken, and each such field is logged as an error.
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Reflection.h"

namespace engine {

class Component;
class GameObject;
class ObjectWorld;
class Resources;
class Transform;
struct ComponentType;

class SceneLoader final : public LoadContext {
public:
    /// A loader for one file (its name is used in errors); templates come from resources.
    SceneLoader(ObjectWorld& world, Resources& resources, std::string file);
    ~SceneLoader() override;
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    /// Builds a scene file's objects ({"name"?, "template"?, "overrides"?, "objects": [...]}); returns
    /// the scene's name (its "name", else defaultName). A scene built on a template (a content path
    /// to a file of {"objects": [...]}) starts with the template's objects, changes them by
    /// "overrides" (keys are paths from the file's top: "Player/Camera:Camera") and adds its own
    /// "objects" after them. Throws DataError.
    std::string BuildScene(const Json& json, const std::string& defaultName);
    /// Builds a template file's object tree (one object, possibly itself a template instance) and
    /// returns its root. Throws DataError.
    GameObject* BuildTemplate(const Json& json);
    /// Resolves every reference read so far; throws DataError naming the field of a broken one,
    /// unless that field is required: then its error is logged and its component refused.
    void ResolveReferences();
    /// The roots built, in file order; from now on the caller owns them.
    std::vector<GameObject*> Release();

    /// Defers a reference (a path from the file's top, "Path:Type", {"template": ...}) until
    /// ResolveReferences; null is assigned at once.
    void ResolveReference(const Json& value, const std::function<Object*(Object*)>& pick, const char* wanted,
                          std::function<void(Object*)> assign) override;

private:
    struct PendingReference {
        Json value;
        std::function<Object*(Object*)> pick;
        const char* wanted;
        std::function<void(Object*)> assign;
        std::string path;  // where the reference was read, for errors
        const FieldInfo* field;  // the declared field it was read for, or nullptr
        Component* component;    // the component whose fields were being read, or nullptr
    };
    /// A component whose fields this file sets, and its path for errors.
    struct ReadComponent {
        Component* component;
        std::string path;
    };
    void Resolve(const PendingReference& ref);
    /// Reads a component's fields from an entry (a component entry, or an override).
    void ReadComponentFields(Component* component, const ComponentType& type, const Json& entry);
    /// Refuses each component read whose required references are unset or broken, logging each field.
    void JudgeRequiredReferences();
    GameObject* BuildObject(const Json& entry, const std::string& at, Transform* parent);
    GameObject* CopyTemplate(const Json& entry);
    void ReadProperties(GameObject* go, const Json& entry);
    void AddComponent(GameObject* go, const Json& entry, size_t index);
    void ReadEnabled(Component* component, const Json& entry);
    void BuildSceneTemplate(const Json& value);
    /// Overrides keyed by object paths, which find turns into objects (nullptr: no such object).
    void ApplyOverrides(const Json& overrides, const std::function<GameObject*(const std::string&)>& find);
    /// The object at a path from the file's top ("Root/Child"), or nullptr.
    GameObject* FindInFile(const std::string& objectPath) const;
    void CheckMembers(const Json& entry, std::initializer_list<const char*> allowed);
    Object* Lookup(const std::string& text);

    ObjectWorld& _world;
    Resources& _resources;
    std::vector<GameObject*> _roots;
    std::vector<PendingReference> _references;
    std::vector<ReadComponent> _read;
    Component* _reading = nullptr;
    /// Required fields whose reference was broken (already logged): component and field name.
    std::vector<std::pair<Component*, std::string>> _broken;
};

} // namespace engine
