#pragma once
// What the content loaders share: naming the kind a reference wants, using a template from inside a
// file (errors inside the template also say where it was used), and {"template": ...} references.
#include <functional>
#include <string>

#include "engine/data/Reflection.h"

namespace engine {

class GameObject;
class Resources;

/// A readable name for the kind a reference field wants: its registered component name, else the
/// C++ type name ("engine::Transform").
std::string KindName(const char* wanted);
/// Throws at ctx (naming the file and field) when contentPath is not a content path that stays
/// inside the content folder.
void CheckContentPath(const std::string& contentPath, LoadContext& ctx);
/// The template at a content path, loaded through resources for use at ctx's file and path. A
/// refused path or a missing template file is an error at ctx; an error inside the template names
/// its own file and adds "(used at <file>: <path>)".
GameObject* UseTemplate(Resources& resources, const std::string& contentPath, LoadContext& ctx);
/// The target of a {"template": "<content path>"} reference value: pick applied to the template's
/// root (a template still resolving its own references counts as loaded). Throws DataError at ctx
/// when the value is malformed, the template is missing, or it has nothing of the wanted kind.
Object* TemplateReference(Resources& resources, const Json& value, const std::function<Object*(Object*)>& pick,
                          const char* wanted, LoadContext& ctx);

} // namespace engine
