#pragma once
// Content paths: how files name other files of the content folder ("templates/player/PlayerRig",
// without the extension). They are relative and stay inside the content folder; anything else is
// refused, so that a content file cannot make the game read files from anywhere.
#include <string>
#include <string_view>

namespace engine {

/// Why path is refused as a content path ("is absolute", "climbs out of the content folder"), or
/// empty when it is relative and stays inside.
std::string ContentPathProblem(std::string_view path);
/// The file contentPath names in the content folder, with extension (".json") appended. Throws
/// DataError naming the path when it is refused.
std::string ContentFile(std::string_view contentFolder, std::string_view contentPath, std::string_view extension);

} // namespace engine
