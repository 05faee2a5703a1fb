#pragma once
// JsonText: a text made safe to stand between double quotes in JSON.
#include <string>
#include <string_view>

namespace Sources {

/// The text with its double quotes, backslashes and control characters escaped (\", \\, \n, \t,
/// \u0001, ...); every other character is kept as it is.
std::string EscapeJsonText(std::string_view text);

} // namespace Sources
