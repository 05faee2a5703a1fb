#pragma once
// TempFolder: a fresh folder under the system's temporary folder, removed with everything in it
// when the TempFolder goes away. Tests write small content and data folders into it.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace engine::testing {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bottlesnatch-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        _root = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The path of a file or folder inside (relative), or the folder itself.
    std::string Path(const std::string& relative = "") const { return (_root / relative).string(); }
    /// Writes a file inside, creating its folders; returns its path.
    std::string Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
    /// The text of a file inside, or empty when it does not exist.
    std::string Read(const std::string& relative) const {
        std::ifstream in(_root / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(_root / relative); }

private:
    std::filesystem::path _root;
};

} // namespace engine::testing
