/*
 * Keeps two indexes over the registered component types, one by name that owns the entries and one
 * by C++ type that points into it. Loading, saving, copying and calling then go through the found
 * ComponentType, whose fieldsOwner turns a Component pointer into the address its field list works
 * on.
 */
#include "engine/data/ComponentRegistry.h"

#include <spdlog/spdlog.h>

namespace engine {

// Built on first call, so registrations run by static initializers in other .cpp files find it
// ready whatever their order.
ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Add(ComponentType type) {
    // Name and type index are taken out first, because type is moved from below.
    std::string name = type.name;
    std::type_index index = type.type;
    auto [it, inserted] = _byName.emplace(name, std::move(type));
    if (!inserted) {
        spdlog::error("Component type \"{}\" is registered twice", name);
        return false;
    }
    // Map nodes stay put when others are inserted, so this pointer remains valid.
    _byType[index] = &it->second;
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : &it->second;
}

const ComponentType* ComponentRegistry::Find(const std::type_info& type) const {
    auto it = _byType.find(std::type_index(type));
    return it == _byType.end() ? nullptr : it->second;
}

std::string ComponentRegistry::TypeName(const Component& component) const {
    // typeid gives the object's dynamic type, and the lookup is exact: an unregistered subclass
    // does not match its registered base.
    const ComponentType* type = Find(typeid(component));
    return type ? type->name : typeid(component).name();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : _byName) names.push_back(name);
    return names;
}

void ComponentType::ReadFields(Component& component, const Json& entry, LoadContext& ctx) const {
    if (!entry.is_object()) ThrowWrongType(ctx, "an object", entry);
    // Without declared fields the empty list stands in, so any key but "type" and "enabled" is an
    // error.
    static const FieldList none;
    const FieldList& list = fields ? *fields : none;
    void* owner = fieldsOwner(&component);
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        if (it.key() == "type" || it.key() == "enabled") continue;
        const FieldInfo* field = nullptr;
        for (const auto& f : list)
            if (f->name == it.key()) field = f.get();
        if (!field) {
            PathScope scope(ctx, it.key());
            throw ctx.Error("unknown field of " + name);
        }
        field->Read(owner, it.value(), ctx);
    }
}

Json ComponentType::WriteFields(const Component& component, SaveContext& ctx) const {
    if (!fields) return Json::object();
    // The cast is needed only because fieldsOwner takes a non-const pointer.
    return engine::WriteFields(*fields, fieldsOwner(const_cast<Component*>(&component)), ctx);
}

void ComponentType::CopyFields(const Component& from, Component& to, const Remap& remap) const {
    if (!fields) return;
    engine::CopyFields(*fields, fieldsOwner(const_cast<Component*>(&from)), fieldsOwner(&to), remap);
}

const MethodInfo* ComponentType::FindMethod(std::string_view method) const {
    if (!methods) return nullptr;
    for (const MethodInfo& m : *methods)
        if (m.name == method) return &m;
    return nullptr;
}

} // namespace engine
