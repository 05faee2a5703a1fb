#pragma once
// Things that can stand where a stored file should be and still not be readable, for the tests of
// every reader of stored files: a folder, a link that loops, a file without read permission. Tests
// run as root, where permission bits do not stop reads: the permission case is then skipped (the
// other two stop root as well).
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace engine::testing {

struct UnreadableFile {
    const char* name;
    void (*make)(const std::string& path);
    bool stopsRoot;  // false: root reads it all the same
};

inline std::vector<UnreadableFile> UnreadableFiles() {
    return {
        {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, true},
        {"a link to itself", [](const std::string& path) { std::filesystem::create_symlink(path, path); }, true},
        {"no read permission",
         [](const std::string& path) {
             std::ofstream(path) << R"({"kept": 1})";
             std::filesystem::permissions(path, std::filesystem::perms::owner_write);
         },
         false},
    };
}

/// True when the unreadable file can be made here (the permission case only works for others than root).
inline bool Applies(const UnreadableFile& kind) { return kind.stopsRoot || ::geteuid() != 0; }

/// What lstat sees at path: kind, size and change time; equal before and after means untouched.
inline std::string Fingerprint(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "nothing";
    return std::to_string(info.st_mode) + "/" + std::to_string(info.st_size) + "/" + std::to_string(info.st_ino) + "/" +
           std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec);
}

} // namespace engine::testing
