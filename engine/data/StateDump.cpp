/*
 * Writes the world as one JSON tree, walking from the scenes to their root objects and down
 * through the children. DumpState makes a single DumpContext and hands it down the walk, so that
 * component fields holding references are written as names instead of pointers. Objects and
 * components already marked destroyed are left out at every level.
 */
#include "engine/data/StateDump.h"

#include "engine/core/ObjectWorld.h"
#include "engine/core/Scene.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"

namespace engine {

namespace {

/// "Root/Child/Sub": the names from the object's root down to it.
std::string ObjectPath(const GameObject* go) {
    // Climbs from the object and puts each parent's name in front: "Hand" under "Player" becomes
    // "Player/Hand". Siblings with equal names therefore share a path.
    std::string path = go->name;
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name + "/" + path;
    return path;
}

/// Names referenced objects by path; a template's root as {"template": "<content path>"}.
class DumpContext final : public SaveContext {
public:
    explicit DumpContext(const Resources& resources) : _resources(resources) {}
    Json ReferenceName(const Object* target) override {
        // A reference to nothing, or to something that no longer exists, is written as JSON null.
        if (!Exists(target)) return nullptr;
        if (auto* go = dynamic_cast<const GameObject*>(target)) {
            // Asked before the path is built, since a template's root would otherwise look like an
            // object in a scene.
            std::string templatePath = _resources.TemplatePathOf(go);
            if (!templatePath.empty()) return Json{{"template", templatePath}};
            return ObjectPath(go);
        }
        auto* component = dynamic_cast<const Component*>(target);
        if (!component) return nullptr;
        std::string path = ObjectPath(component->gameObject());
        // A Transform is named by its object's path alone, so a reference to it reads the same as
        // one to the object.
        if (dynamic_cast<const Transform*>(component)) return path;
        const ComponentType* type = ComponentRegistry::Instance().Find(typeid(*component));
        return path + ":" + (type ? type->name : "unregistered");
    }

private:
    const Resources& _resources;
};

Json DumpObject(const GameObject* go, DumpContext& ctx) {
    Json out = Json::object();
    out["name"] = go->name;
    out["tag"] = go->tag;
    out["active"] = go->activeSelf();
    // Written only when true; a missing "static" means false.
    if (go->isStatic()) out["static"] = true;
    Vec3 position = go->transform()->position();
    out["position"] = WriteNumbers(&position[0], 3);
    Vec3 rotation = go->transform()->eulerAngles();
    out["rotation"] = WriteNumbers(&rotation[0], 3);
    Json components = Json::array();
    for (const auto& c : go->components()) {
        // The Transform is skipped because its position and rotation already stand on the object's
        // entry.
        if (c->IsDestroyed() || dynamic_cast<const Transform*>(c.get())) continue;
        Json entry = Json::object();
        const ComponentType* type = ComponentRegistry::Instance().Find(typeid(*c));
        entry["type"] = type ? type->name : "unregistered";
        entry["enabled"] = c->enabled();
        // A component without a registered type still shows up with its enabled flag, but without
        // fields.
        if (type) {
            Json fields = type->WriteFields(*c, ctx);
            // Fields are merged into the same JSON object as "type" and "enabled", so a field with
            // one of those names would replace that value.
            for (auto it = fields.begin(); it != fields.end(); ++it) entry[it.key()] = std::move(it.value());
        }
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (const Transform* child : go->transform()->children())
        if (!child->gameObject()->IsDestroyed()) children.push_back(DumpObject(child->gameObject(), ctx));
    out["children"] = std::move(children);
    return out;
}

Json DumpScene(const Scene& scene, bool active, DumpContext& ctx) {
    Json objects = Json::array();
    for (const GameObject* root : scene.rootObjects())
        if (!root->IsDestroyed()) objects.push_back(DumpObject(root, ctx));
    return Json{{"name", scene.name}, {"buildIndex", scene.buildIndex}, {"active", active}, {"objects", std::move(objects)}};
}

} // namespace

Json DumpState(ObjectWorld& world, const Resources& resources) {
    DumpContext ctx(resources);
    // Asking for the active scene with none loaded would make one: only ask when some are.
    const Scene* active = world.scenes().empty() ? nullptr : world.activeScene();
    Json scenes = Json::array();
    for (const auto& scene : world.scenes()) scenes.push_back(DumpScene(*scene, scene.get() == active, ctx));
    // The persistent scene is dumped apart from the loaded ones, is never marked active, and is
    // appended last, only when it has an object to show.
    Json persistent = DumpScene(*world.persistentScene(), false, ctx);
    if (!persistent["objects"].empty()) scenes.push_back(std::move(persistent));
    return Json{{"frame", world.time().frameCount},
                {"time", NumberJson(world.time().time)},
                {"timeScale", NumberJson(world.time().timeScale)},
                {"scenes", std::move(scenes)}};
}

} // namespace engine
