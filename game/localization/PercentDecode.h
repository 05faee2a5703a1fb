#pragma once
// Percent escapes of web addresses decoded by hand, so that every escape reaches the caller (%00
// too, which URL parsers refuse and which the caller must see to refuse it).
#include <string>

namespace Sources {

/// text with each "%XX" (two hex digits) replaced by its byte; anything else is kept as it stands.
std::string PercentDecode(const std::string& text);

} // namespace Sources
