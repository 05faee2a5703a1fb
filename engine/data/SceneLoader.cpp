/*
 * Builds object trees from the JSON of scenes and templates. BuildScene and BuildTemplate both go
 * through BuildObject, which makes or copies an object, then applies its properties, overrides,
 * components and children. Reference fields are only queued on the way, because they may name
 * objects built later; ResolveReferences fills them in and then judges the required ones. The
 * caller takes the roots with Release after that, and the destructor frees the roots not taken.
 * The loader is also the context handed to the field codecs, so its file and path tell errors
 * where they happened.
 */
#include "engine/data/SceneLoader.h"

#include <algorithm>
#include <typeindex>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadHelpers.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

/// Sets the error path for as long as it lives.
class PathGuard {
public:
    // The old path is moved out before the new one is set, so guards nest: each puts back what it
    // found, also when an exception passes through.
    PathGuard(LoadContext& ctx, std::string path) : _ctx(ctx), _saved(std::move(ctx.path)) { _ctx.path = std::move(path); }
    ~PathGuard() { _ctx.path = std::move(_saved); }
    PathGuard(const PathGuard&) = delete;
    PathGuard& operator=(const PathGuard&) = delete;

private:
    LoadContext& _ctx;
    std::string _saved;
};

std::string Indexed(const char* list, size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

/// The first live component of a registered type on an object, or nullptr.
Component* FirstOfType(const GameObject* go, const ComponentType& type) {
    // Compares the exact dynamic type, so a component of a derived class does not match its base
    // type's name.
    for (const auto& c : go->components())
        if (!c->IsDestroyed() && std::type_index(typeid(*c)) == type.type) return c.get();
    return nullptr;
}

/// The list under member, or nullptr when absent; anything but a list is an error.
const Json* ListMember(const Json& entry, const char* member, LoadContext& ctx) {
    if (!entry.contains(member)) return nullptr;
    const Json& list = entry[member];
    if (!list.is_array()) {
        PathScope scope(ctx, member);
        ThrowWrongType(ctx, "a list", list);
    }
    return &list;
}

// The member must be present: each caller checks contains first. The scope puts the member's name
// in the path of errors thrown by the codec.
template <class T>
void ReadMember(const Json& entry, const char* member, T& out, LoadContext& ctx) {
    PathScope scope(ctx, member);
    Codec<T>::Read(entry[member], out, ctx);
}

} // namespace

SceneLoader::SceneLoader(ObjectWorld& w, Resources& resources, std::string f) : _world(w), _resources(resources) {
    file = std::move(f);
    world = &w;
}

SceneLoader::~SceneLoader() {
    for (GameObject* root : _roots) _world.FreeDetached(root);
}

// The swap leaves _roots empty, so the destructor no longer frees these objects. Call it after
// ResolveReferences, because paths are looked up through _roots.
std::vector<GameObject*> SceneLoader::Release() {
    std::vector<GameObject*> roots;
    roots.swap(_roots);
    return roots;
}

// The order matters: the overrides run after the template's objects exist and before the scene's
// own are built, so a key can reach only the template's objects. Without a "name" member the
// result is defaultName.
std::string SceneLoader::BuildScene(const Json& json, const std::string& defaultName) {
    PathGuard top(*this, "");
    if (!json.is_object()) ThrowWrongType(*this, "a scene object {\"name\", \"objects\"}", json);
    CheckMembers(json, {"name", "template", "overrides", "objects"});
    std::string name = defaultName;
    if (json.contains("name")) ReadMember(json, "name", name, *this);
    if (json.contains("template")) BuildSceneTemplate(json["template"]);
    if (json.contains("overrides")) {
        if (!json.contains("template")) throw Error("\"overrides\" without a \"template\"");
        ApplyOverrides(json["overrides"], [this](const std::string& objectPath) { return FindInFile(objectPath); });
    }
    if (const Json* objects = ListMember(json, "objects", *this))
        for (size_t i = 0; i < objects->size(); ++i) BuildObject((*objects)[i], Indexed("objects", i), nullptr);
    return name;
}

// Unlike an object's template, a scene template is not kept and copied: its file is read here and
// its objects are built directly as roots of this scene. It may hold nothing but "objects", so it
// cannot build on another scene template.
void SceneLoader::BuildSceneTemplate(const Json& value) {
    PathScope scope(*this, "template");
    if (!value.is_string()) ThrowWrongType(*this, "a content path", value);
    const std::string contentPath = value.get<std::string>();
    CheckContentPath(contentPath, *this);
    Resources& resources = _resources;
    if (!resources.Exists(contentPath)) throw Error("missing scene template file " + resources.FilePath(contentPath));
    // The template's objects become this scene's first objects; errors inside name the template's
    // file. Its references are resolved before the scene's overrides replace any field that holds them.
    std::string sceneFile = std::exchange(file, resources.FilePath(contentPath));
    // The path starts over along with the file, so an error inside reads as a place in the
    // template's own file.
    PathGuard top(*this, "");
    std::optional<Json> json = ReadJsonFile(file);
    CheckMembers(*json, {"objects"});
    if (const Json* objects = ListMember(*json, "objects", *this))
        for (size_t i = 0; i < objects->size(); ++i) BuildObject((*objects)[i], Indexed("objects", i), nullptr);
    // The scene's own objects do not exist yet, so the template's references can name only objects
    // of the template. The queue is empty afterwards, and the scene's references go into a later
    // pass.
    ResolveReferences();
    file = std::move(sceneFile);
}

GameObject* SceneLoader::BuildTemplate(const Json& json) { return BuildObject(json, "root", nullptr); }

// Builds one entry and, by recursion, its children. An entry with "template" starts as a copy and
// then changes it; any other needs a "name" and starts as a new object. Overrides are applied
// before the entry's own components and children are added, so their keys can match only what came
// with the template.
GameObject* SceneLoader::BuildObject(const Json& entry, const std::string& at, Transform* parent) {
    PathGuard guard(*this, at);
    if (!entry.is_object()) ThrowWrongType(*this, "an object", entry);
    bool instance = entry.contains("template");
    GameObject* go = nullptr;
    if (instance) {
        go = CopyTemplate(entry);
    } else {
        if (!entry.contains("name")) throw Error("missing \"name\" (or \"template\")");
        std::string name;
        ReadMember(entry, "name", name, *this);
        go = _world.CreateDetached(name);
    }
    // Linked at once, so that a failure further down frees it with the rest.
    if (parent) go->transform()->SetParent(parent, false);
    else _roots.push_back(go);
    // What a file puts below a static object is static unless it says otherwise.
    if (parent && parent->gameObject()->isStatic()) go->SetStatic(true);

    if (instance && entry.contains("name")) ReadMember(entry, "name", go->name, *this);
    // From here on errors show the name as well as the index, and the children extend this path:
    // "root(Tile)" leads to "root(Tile)/children[0](Icon)".
    path = at + "(" + go->name + ")";
    ReadProperties(go, entry);
    if (instance)
        CheckMembers(entry, {"template", "name", "tag", "layer", "active", "static", "position", "rotation", "scale", "overrides", "components", "children"});
    else
        CheckMembers(entry, {"name", "tag", "layer", "active", "static", "position", "rotation", "scale", "components", "children"});
    // Keys are relative to the instance: "" is the copied root itself, ":Text" its Text component
    // and "Icon" the child of that name.
    if (instance && entry.contains("overrides"))
        ApplyOverrides(entry["overrides"], [go](const std::string& objectPath) -> GameObject* {
            if (objectPath.empty()) return go;
            Transform* t = go->transform()->Find(objectPath);
            return t ? t->gameObject() : nullptr;
        });
    if (const Json* components = ListMember(entry, "components", *this))
        for (size_t i = 0; i < components->size(); ++i) AddComponent(go, (*components)[i], i);
    if (const Json* children = ListMember(entry, "children", *this))
        for (size_t i = 0; i < children->size(); ++i) BuildObject((*children)[i], path + "/" + Indexed("children", i), go->transform());
    return go;
}

GameObject* SceneLoader::CopyTemplate(const Json& entry) {
    PathScope scope(*this, "template");
    const Json& value = entry["template"];
    if (!value.is_string()) ThrowWrongType(*this, "a content path", value);
    // The template's root is kept and used again by other instances, so it is copied before the
    // name, properties and overrides change anything.
    return _world.CopyTree(UseTemplate(_resources, value.get<std::string>(), *this));
}

// Members that are absent leave the object as it is, which for an instance or an override means
// the template's values. An explicit "static": false also undoes what BuildObject took over from a
// static parent.
void SceneLoader::ReadProperties(GameObject* go, const Json& entry) {
    if (entry.contains("tag")) ReadMember(entry, "tag", go->tag, *this);
    if (entry.contains("layer")) ReadMember(entry, "layer", go->layer, *this);
    if (entry.contains("static")) {
        bool isStatic = false;
        ReadMember(entry, "static", isStatic, *this);
        go->SetStatic(isStatic);  // with the template's objects below it
    }
    if (entry.contains("active")) {
        bool active = true;
        ReadMember(entry, "active", active, *this);
        go->SetActive(active);
    }
    Transform* t = go->transform();
    if (entry.contains("position")) {
        // Reading starts from the current value, so whatever the codec does not write stays as it
        // was; the same goes for rotation and scale.
        Vec3 position = t->localPosition();
        ReadMember(entry, "position", position, *this);
        t->SetLocalPosition(position);
    }
    if (entry.contains("rotation")) {
        Quat rotation = t->localRotation();
        ReadMember(entry, "rotation", rotation, *this);
        t->SetLocalRotation(rotation);
    }
    if (entry.contains("scale")) {
        Vec3 scale = t->localScale();
        ReadMember(entry, "scale", scale, *this);
        t->SetLocalScale(scale);
    }
}

// The type is looked up before anything is created, so an unknown name adds no component. Once it
// is known, it joins the path, as in "components[1](Button)".
void SceneLoader::AddComponent(GameObject* go, const Json& entry, size_t index) {
    PathScope scope(*this, Indexed("components", index));
    if (!entry.is_object()) ThrowWrongType(*this, "a component {\"type\", fields...}", entry);
    if (!entry.contains("type")) throw Error("missing \"type\"");
    std::string typeName;
    ReadMember(entry, "type", typeName, *this);
    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) throw Error("unknown component type \"" + typeName + "\"");
    path += "(" + typeName + ")";
    Component* component = go->AddComponent(type->Create());
    ReadEnabled(component, entry);
    ReadComponentFields(component, *type, entry);
}

void SceneLoader::ReadComponentFields(Component* component, const ComponentType& type, const Json& entry) {
    // Noted before the fields are read, with the path at this moment, so that
    // JudgeRequiredReferences can later report a missing field at the right place.
    _read.push_back(ReadComponent{component, path});
    // ResolveReference stores _reading with each reference queued during ReadFields; that is how a
    // broken reference is later traced to its component.
    _reading = component;
    type.ReadFields(*component, entry, *this);
    _reading = nullptr;
}

void SceneLoader::ReadEnabled(Component* component, const Json& entry) {
    if (!entry.contains("enabled")) return;
    bool enabled = true;
    ReadMember(entry, "enabled", enabled, *this);
    component->SetEnabled(enabled);
}

// Works in two passes: the first turns each key into a target and rejects bad or clashing keys,
// the second applies the bodies. The find function decides what a path starts from: the scene's
// roots or a single instance.
void SceneLoader::ApplyOverrides(const Json& overrides, const std::function<GameObject*(const std::string&)>& find) {
    PathScope scope(*this, "overrides");
    if (!overrides.is_object()) ThrowWrongType(*this, "an object of \"<path>\" or \"<path>:<Type>\" keys", overrides);
    // Every key names an object of the template as it was: find them all before any override
    // renames one.
    struct Target {
        std::string key;
        const Json* body;
        GameObject* object;
        const ComponentType* type;  // nullptr: the override is for the object itself
        Component* component;
    };
    std::vector<Target> targets;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        PathScope keyScope(*this, "[\"" + key + "\"]");
        // The last colon splits the key: "Panel/Icon:Image" gives the path "Panel/Icon" and the
        // type "Image", and "A:B:Text" gives "A:B" and "Text". With no colon, substr takes the
        // whole key and the type stays nullptr.
        size_t colon = key.rfind(':');
        std::string objectPath = key.substr(0, colon);
        Target target{key, &it.value(), find(objectPath), nullptr, nullptr};
        if (!target.object) throw Error("bad override key: no object \"" + objectPath + "\"");
        if (colon != std::string::npos) {
            std::string typeName = key.substr(colon + 1);
            target.type = ComponentRegistry::Instance().Find(typeName);
            if (!target.type) throw Error("bad override key: unknown component type \"" + typeName + "\"");
            target.component = FirstOfType(target.object, *target.type);
            if (!target.component)
                throw Error("bad override key: \"" + target.object->name + "\" has no " + typeName + " component");
        }
        // Reading one component's fields twice could leave references pointing into a list
        // that the second read replaced.
        for (const Target& other : targets)
            if (other.object == target.object && other.component == target.component)
                throw Error("bad override key: names the same " + std::string(target.type ? "component" : "object") +
                            " as \"" + other.key + "\"");
        // An override of the object itself has a null component, so "Panel" and "Panel:Image" do
        // not clash and may stand side by side.
        targets.push_back(std::move(target));
    }
    for (const Target& target : targets) {
        PathScope keyScope(*this, "[\"" + target.key + "\"]");
        const Json& body = *target.body;
        if (!target.type) {
            CheckMembers(body, {"name", "tag", "layer", "active", "static", "position", "rotation", "scale"});
            if (body.contains("name")) ReadMember(body, "name", target.object->name, *this);
            ReadProperties(target.object, body);
            continue;
        }
        if (!body.is_object()) ThrowWrongType(*this, "an object of fields", body);
        ReadEnabled(target.component, body);
        // New references in the body are queued like those of a newly added component and are
        // filled in by the next ResolveReferences.
        ReadComponentFields(target.component, *target.type, body);
    }
}

// Rejects misspelled or misplaced members instead of ignoring them; the error path ends in the
// offending member.
void SceneLoader::CheckMembers(const Json& entry, std::initializer_list<const char*> allowed) {
    if (!entry.is_object()) ThrowWrongType(*this, "an object", entry);
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* name) { return it.key() == name; })) {
            PathScope scope(*this, it.key());
            throw Error("unknown member");
        }
}

// Null needs no lookup and is assigned at once. A path or a template object waits in the queue
// together with the current path, field and component. Because assign runs only later, the place
// it writes to must still exist then.
void SceneLoader::ResolveReference(const Json& value, const std::function<Object*(Object*)>& pick, const char* wanted,
                                   std::function<void(Object*)> assign) {
    if (value.is_null()) return assign(nullptr);
    if (!value.is_string() && !value.is_object())
        ThrowWrongType(*this, "a reference (a path, {\"template\": \"<content path>\"} or null)", value);
    _references.push_back(PendingReference{value, pick, wanted, std::move(assign), path, field, _reading});
}

void SceneLoader::ResolveReferences() {
    std::vector<PendingReference> references;
    // Takes the whole queue, so this pass handles each reference once and _references is empty
    // even if one of them throws.
    references.swap(_references);
    for (const PendingReference& ref : references) {
        try {
            Resolve(ref);
        } catch (const DataError& e) {
            // A required reference that names nothing usable refuses its component; an error inside
            // another file (a template that does not load) is that file's error.
            if (!ref.field || !ref.field->required || !ref.component || e.file != file) throw;
            Log::Error("{}; the component is disabled", e.what());
            // Remembering the field keeps JudgeRequiredReferences from logging a second error for
            // the same failure.
            _broken.emplace_back(ref.component, ref.field->name);
        }
    }
    JudgeRequiredReferences();
}

// Looks at the components read since the last pass. One is refused when a required field had a
// broken reference or when Missing reports something absent; all its fields are checked, so each
// problem is logged.
void SceneLoader::JudgeRequiredReferences() {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    for (const ReadComponent& read : _read) {
        const ComponentType* type = registry.Find(typeid(*read.component));
        if (!type->fields) continue;
        bool refused = false;
        for (const auto& field : *type->fields) {
            if (!field->required) continue;
            if (std::find(_broken.begin(), _broken.end(), std::pair(read.component, field->name)) != _broken.end()) {
                refused = true;
                continue;
            }
            std::string missing = field->Missing(type->fieldsOwner(read.component));
            if (missing.empty()) continue;
            Log::Error("{}", DataError(file, read.path + "." + field->name, missing + "; the component is disabled").what());
            refused = true;
        }
        // Also called with false, so a component that now has all it requires loses an earlier
        // refusal.
        read.component->SetRefused(refused);
    }
    // A scene with a template comes through here twice; clearing both lists keeps the second pass
    // from judging the first pass's entries again.
    _read.clear();
    _broken.clear();
}

void SceneLoader::Resolve(const PendingReference& ref) {
    PathGuard at(*this, ref.path);
    // Null and wrong types were dealt with when the reference was queued, so anything but a string
    // is a template object here.
    if (!ref.value.is_string()) {
        ref.assign(TemplateReference(_resources, ref.value, ref.pick, ref.wanted, *this));
        return;
    }
    std::string text = ref.value.get<std::string>();
    Object* named = Lookup(text);
    // The text may name an object where a component is wanted, or the reverse; pick converts it. A
    // Transform field whose text names an object, for example, gets that object's transform.
    Object* target = ref.pick(named);
    if (!target) {
        auto* component = dynamic_cast<Component*>(named);
        std::string what = component ? "it names a " + ComponentRegistry::Instance().TypeName(*component) + ", not a " + KindName(ref.wanted)
                                     : "\"" + text + "\" has no " + KindName(ref.wanted);
        throw Error("broken reference \"" + text + "\": " + what);
    }
    ref.assign(target);
}

// "Canvas/Panel/Icon" looks for a root named "Canvas" and then for "Panel/Icon" below it. If
// several roots share the name, a longer path goes on to the next one when the rest is not found,
// while a bare name takes the first.
GameObject* SceneLoader::FindInFile(const std::string& objectPath) const {
    size_t slash = objectPath.find('/');
    std::string rootName = objectPath.substr(0, slash);
    for (GameObject* root : _roots) {
        if (root->name != rootName) continue;
        if (slash == std::string::npos) return root;
        if (Transform* t = root->transform()->Find(objectPath.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

// Never returns nullptr: each step that finds nothing throws with its own message. The part after
// the last colon must be the component's exact type; pick then decides whether it suits the field,
// so a field of a base class can accept it.
Object* SceneLoader::Lookup(const std::string& text) {
    size_t colon = text.rfind(':');
    std::string objectPath = text.substr(0, colon);
    GameObject* go = FindInFile(objectPath);
    if (!go) throw Error("broken reference \"" + text + "\": no object \"" + objectPath + "\" in this file");
    if (colon == std::string::npos) return go;
    std::string typeName = text.substr(colon + 1);
    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
    if (!type) throw Error("broken reference \"" + text + "\": unknown component type \"" + typeName + "\"");
    Component* component = FirstOfType(go, *type);
    if (!component) throw Error("broken reference \"" + text + "\": \"" + objectPath + "\" has no " + typeName + " component");
    return component;
}

} // namespace engine
