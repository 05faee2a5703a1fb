#pragma once
// TypeName: readable names of C++ types, as the UI module's resource paths and messages use them.
#include <string>
#include <typeinfo>

namespace Sources::UI {

/// The full name with namespaces ("Sources::UI::ScreenGame").
std::string FullTypeName(const std::type_info& type);
/// The name without namespaces ("ScreenGame").
std::string ShortTypeName(const std::type_info& type);

} // namespace Sources::UI
