/*
 * Turns the references and content paths found in data files into loaded objects, or into errors
 * that say where they stand. TemplateReference checks the value's shape, takes the template from
 * Resources or loads it through UseTemplate, and lets pick choose the object inside it.
 * UseTemplate refuses a bad path or a missing file before loading, and KindName puts the wanted
 * type into words for the message.
 */
#include "engine/data/LoadHelpers.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include <cxxabi.h>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/ContentPath.h"
#include "engine/data/Resources.h"

namespace engine {

std::string KindName(const char* wanted) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    // wanted is a raw typeid name, so it is compared as text with each registered type's own.
    for (const std::string& name : registry.Names())
        if (std::strcmp(registry.Find(name)->type.name(), wanted) == 0) return name;
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so free must release it; when it fails, the raw
    // name is returned.
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(wanted, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(wanted);
}

namespace {
/// The error's own text, without the "file: path: " its message starts with.
std::string Bare(const DataError& e) {
    std::string prefix = e.file + (e.path.empty() ? "" : ": " + e.path) + ": ";
    std::string what = e.what();
    // rfind from position 0 matches only at the start of the message.
    return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
}
} // namespace

void CheckContentPath(const std::string& contentPath, LoadContext& ctx) {
    if (std::string problem = ContentPathProblem(contentPath); !problem.empty())
        throw ctx.Error("content path " + FoundText(contentPath) + " refused: it " + problem);
}

GameObject* UseTemplate(Resources& resources, const std::string& contentPath, LoadContext& ctx) {
    CheckContentPath(contentPath, ctx);
    if (!resources.Exists(contentPath)) throw ctx.Error("missing template file " + resources.FilePath(contentPath));
    try {
        return resources.Template(contentPath);
    } catch (const DataError& e) {
        // Keeps the inner file and path, so with nested templates each level adds its own "used
        // at" after the last.
        throw DataError(e.file, e.path, Bare(e) + " (used at " + ctx.file + (ctx.path.empty() ? "" : ": " + ctx.path) + ")");
    }
}

Object* TemplateReference(Resources& resources, const Json& value, const std::function<Object*(Object*)>& pick,
                          const char* wanted, LoadContext& ctx) {
    if (!value.is_object() || value.size() != 1 || !value.contains("template") || !value["template"].is_string())
        ThrowWrongType(ctx, "a reference (a path, {\"template\": \"<content path>\"} or null)", value);
    std::string path = value["template"].get<std::string>();
    // A template still resolving its references may name itself; asking here first avoids loading
    // it again.
    GameObject* root = resources.BeingLoaded(path);
    if (!root) root = UseTemplate(resources, path, ctx);
    Object* target = pick(root);
    if (!target) throw ctx.Error("broken reference: template \"" + path + "\" has no " + KindName(wanted));
    return target;
}

} // namespace engine
