#pragma once
// The component registry: type name → how to make the component and its declared fields.
// Each component's .cpp registers it once:
//
//   ENGINE_COMPONENT(Sources::Launcher, "Launcher")
//
// (The libraries are linked whole, so these registrations are never dropped by the linker.)
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace engine {

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> Create;
    const FieldList* fields = nullptr;
    const MethodList* methods = nullptr;
    /// Casts a component of this type to the pointer its fields expect.
    std::function<void*(Component*)> fieldsOwner;

    /// Reads the members of a component entry (other than "type"); unknown fields are errors.
    void ReadFields(Component& component, const Json& entry, LoadContext& ctx) const;
    /// Writes every declared field by its name.
    Json WriteFields(const Component& component, SaveContext& ctx) const;
    /// Copies every declared field (Instantiate), re-pointing references with remap.
    void CopyFields(const Component& from, Component& to, const Remap& remap) const;
    /// The declared method of this name, or nullptr.
    const MethodInfo* FindMethod(std::string_view method) const;
    /// Calls a declared method (one of this type's) on a component of this type.
    void Call(Component& component, const MethodInfo& method) const { method.call(fieldsOwner(&component)); }
};

class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    bool Register(const char* name) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType type;
        type.name = name;
        type.type = typeid(T);
        type.Create = [] { return std::unique_ptr<Component>(Component::Make<T>()); };
        if constexpr (Reflected<T>) {
            type.fields = &DeclaredOf<T>().fields;
            type.methods = &DeclaredOf<T>().methods;
        }
        type.fieldsOwner = [](Component* c) -> void* { return static_cast<T*>(c); };
        return Add(std::move(type));
    }

    /// The type registered under this name, or nullptr.
    const ComponentType* Find(std::string_view name) const;
    /// The registered type of a component class, or nullptr.
    const ComponentType* Find(const std::type_info& type) const;
    /// The registered name of a component's type ("Launcher"), or its C++ type when unregistered.
    std::string TypeName(const Component& component) const;
    std::vector<std::string> Names() const;

private:
    bool Add(ComponentType type);
    std::map<std::string, ComponentType, std::less<>> _byName;
    std::map<std::type_index, const ComponentType*> _byType;
};

} // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
/// Registers a component class under the name the data files use.
#define ENGINE_COMPONENT(Type, Name)                                                                    \
    namespace {                                                                                         \
    [[maybe_unused]] const bool ENGINE_CONCAT(g_registered_, __LINE__) =                                \
        ::engine::ComponentRegistry::Instance().Register<Type>(Name);                                   \
    }
