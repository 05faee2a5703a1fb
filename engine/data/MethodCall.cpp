/*
 * Turns a target path and a method name from JSON into calls on live components. Read hands the
 * target to the load context with two callbacks: one picks the component, the other checks that it
 * declares the method and stores it. The method is looked up by name in the component's registered
 * type again at each call, by Invoke for a single target and by CallDeclared for a whole object.
 */
#include "engine/data/MethodCall.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/MethodCallCodec.h"

namespace engine {

namespace {

// typeid on a reference gives the object's actual class, so a derived component finds its own
// entry; an unregistered class gives nullptr.
const ComponentType* TypeOf(const Component& component) { return ComponentRegistry::Instance().Find(typeid(component)); }

const MethodInfo* DeclaredMethod(const Component& component, std::string_view method) {
    const ComponentType* type = TypeOf(component);
    return type ? type->FindMethod(method) : nullptr;
}

/// The first live component of an object whose class declares the method, or nullptr.
Component* FirstDeclaring(const GameObject& object, std::string_view method) {
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && DeclaredMethod(*c, method)) return c.get();
    return nullptr;
}

/// "PlaySound, Stop", or "none".
std::string MethodNames(const Component& component) {
    const ComponentType* type = TypeOf(component);
    std::string names;
    if (type && type->methods)
        for (const MethodInfo& m : *type->methods) names += (names.empty() ? "" : ", ") + m.name;
    return names.empty() ? "none" : names;
}

} // namespace

void MethodCall::Invoke() const {
    Component* component = target.Get();
    // A call on a component that is gone or switched off is quietly dropped, before the method
    // name is checked.
    if (!component || !component->IsActiveAndEnabled()) return;
    const MethodInfo* declared = DeclaredMethod(*component, method);
    if (!declared) {
        Log::Error("{} on \"{}\" declares no method \"{}\"", ComponentRegistry::Instance().TypeName(*component), component->gameObject()->name, method);
        return;
    }
    // TypeOf cannot be null here: the method was found through that same type.
    TypeOf(*component)->Call(*component, *declared);
}

int CallDeclared(GameObject& object, std::string_view method) {
    int called = 0;
    // By index: a call may add components to the object.
    for (size_t i = 0; i < object.components().size(); ++i) {
        // Fetched anew on each turn, since a call that adds components can move the list's
        // storage. The size is read again too, so an added component that is active and enabled is
        // called as well.
        Component* c = object.components()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        const MethodInfo* declared = DeclaredMethod(*c, method);
        if (!declared) continue;
        TypeOf(*c)->Call(*c, *declared);
        ++called;
    }
    return called;
}

void Codec<MethodCall>::Read(const Json& v, MethodCall& out, LoadContext& ctx) {
    const char* shape = "a call {\"target\": \"<object path>[:<Type>]\", \"method\": \"<name>\"}";
    if (!v.is_object()) ThrowWrongType(ctx, shape, v);
    // Unknown members are refused here even when ctx.strict is false, unlike in ReadFields.
    for (auto it = v.begin(); it != v.end(); ++it)
        if (it.key() != "target" && it.key() != "method") {
            PathScope scope(ctx, it.key());
            throw ctx.Error("unknown member");
        }
    for (const char* member : {"method", "target"})
        if (!v.contains(member)) throw ctx.Error(std::string("missing \"") + member + "\" of " + shape);
    {
        // The method is read first because both callbacks below need its name. The braces end this
        // scope before the next one opens; otherwise errors about the target would be placed at
        // "method.target".
        PathScope scope(ctx, "method");
        Codec<std::string>::Read(v["method"], out.method, ctx);
        if (out.method.empty()) throw ctx.Error("empty method name");
    }
    PathScope scope(ctx, "target");
    const Json& target = v["target"];
    if (!target.is_string()) ThrowWrongType(ctx, "a path of an object in this file", target);
    const std::string text = target.get<std::string>();
    // The callbacks hold copies of the texts because assign may run after Read has returned. The
    // call itself is held by pointer, so out must stay at its address until the references are
    // resolved.
    const std::string method = out.method;
    MethodCall* call = &out;
    LoadContext* at = &ctx;  // the loader calls assign while it resolves, so it is still alive
    ctx.ResolveReference(
        target,
        [method](Object* named) -> Object* {
            // An object stands for its first component that declares the method. A named
            // component, or an object without such a component, passes through unchanged for
            // assign to judge.
            if (auto* go = dynamic_cast<GameObject*>(named))
                if (Component* declaring = FirstDeclaring(*go, method)) return declaring;
            return named;
        },
        typeid(Component).name(),
        [call, at, text, method](Object* picked) {
            // The cast gives null for a game object that pick passed through, which leads to the
            // "has no component" error.
            auto* component = dynamic_cast<Component*>(picked);
            if (!component) throw at->Error("\"" + text + "\" has no component that declares a method \"" + method + "\"");
            if (!DeclaredMethod(*component, method))
                throw at->Error("\"" + text + "\" is a " + ComponentRegistry::Instance().TypeName(*component) + ", which declares no method \"" + method +
                                "\" (it declares: " + MethodNames(*component) + ")");
            call->target.Reset(component);
        });
}

Json Codec<MethodCall>::Write(const MethodCall& v, SaveContext& ctx) {
    Json out = Json::object();
    out["target"] = Codec<Ref<Component>>::Write(v.target, ctx);
    out["method"] = v.method;
    return out;
}

void Codec<MethodCall>::Copy(const MethodCall& from, MethodCall& to, const Remap& remap) {
    // remap sends a target inside the copied tree to its copy and leaves one outside it as it is.
    Codec<Ref<Component>>::Copy(from.target, to.target, remap);
    to.method = from.method;
}

} // namespace engine
