/*
 * Checks content paths as plain text, without touching the disk, and builds file names only from
 * those that pass.
 */
#include "engine/data/ContentPath.h"

#include <algorithm>
#include <filesystem>

#include "engine/base/Errors.h"

namespace engine {

std::string ContentPathProblem(std::string_view path) {
    if (path.empty()) return "is empty";
    if (path.front() == '/') return "is absolute";
    if (path.find('\\') != std::string_view::npos) return "holds a backslash";
    if (std::ranges::any_of(path, [](unsigned char c) { return c < 0x20 || c == 0x7f; })) return "holds a control character";
    // Compares whole segments: "a/../b" is refused at its second one, while "a..b" passes. Without
    // a further slash, end becomes the path's size and the loop finishes.
    for (size_t start = 0; start <= path.size();) {
        size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return "climbs out of the content folder";
        start = end + 1;
    }
    return {};
}

std::string ContentFile(std::string_view contentFolder, std::string_view contentPath, std::string_view extension) {
    if (std::string problem = ContentPathProblem(contentPath); !problem.empty())
        throw DataError(std::string(contentPath), "", "content path refused: it " + problem);
    // The extension is appended, not substituted: "a.b" with ".json" gives "a.b.json".
    return (std::filesystem::path(contentFolder) / (std::string(contentPath) + std::string(extension))).string();
}

} // namespace engine
