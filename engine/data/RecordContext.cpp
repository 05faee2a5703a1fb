/*
 * Resolves references for files that hold no objects of their own: null passes, a path is refused,
 * and a template reference goes to TemplateReference when resources were given.
 */
#include "engine/data/RecordContext.h"

#include "engine/data/LoadHelpers.h"
#include "engine/data/Resources.h"

namespace engine {

RecordContext::RecordContext(std::string f, Resources* resources, bool isStrict) : _resources(resources) {
    file = std::move(f);
    strict = isStrict;
    world = resources ? &resources->world() : nullptr;
}

void RecordContext::ResolveReference(const Json& value, const std::function<Object*(Object*)>& pick, const char* wanted,
                                     std::function<void(Object*)> assign) {
    if (value.is_null()) return assign(nullptr);
    if (!_resources) ThrowWrongType(*this, "null (this file holds no references)", value);
    if (value.is_string()) throw Error("a path names an object of a scene or template; here only {\"template\": \"<content path>\"} or null");
    // assign runs before this returns, so unlike a loader that waits for its whole file, nothing
    // is left pending.
    assign(TemplateReference(*_resources, value, pick, wanted, *this));
}

} // namespace engine
