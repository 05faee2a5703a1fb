#pragma once
// RecordContext: reading a record from one file (a resource, the build list, a stored record).
// Records have no objects of their own, so a reference may only be null or name a template.
#include <string>

#include "engine/data/Reflection.h"

namespace engine {

class Resources;

class RecordContext final : public LoadContext {
public:
    /// Reads from file; template references load through resources (nullptr: references must be
    /// null). strict: unknown members are errors.
    RecordContext(std::string file, Resources* resources, bool strict = true);
    /// null, or {"template": "<content path>"} when resources are given; anything else is an error.
    void ResolveReference(const Json& value, const std::function<Object*(Object*)>& pick, const char* wanted,
                          std::function<void(Object*)> assign) override;

private:
    Resources* _resources;
};

} // namespace engine
