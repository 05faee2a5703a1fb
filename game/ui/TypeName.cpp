/*
 * Turns C++ runtime type information into readable names, falling back to the raw type name when
 * demangling fails.
 */
#include "game/ui/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Sources::UI {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the std::free deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = FullTypeName(type);
    size_t colon = full.rfind("::");
    // "Sources::UI::ScreenGame" has its last "::" at 11, so the name starts at 13.
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

} // namespace Sources::UI
