#pragma once
// TempContent: a content folder of its own under the system's temp directory, for tests that
// write designer files; removed again when it goes out of scope.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace engine::testing {

class TempContent {
public:
    TempContent() : root(std::filesystem::temp_directory_path() / UniqueName()) { std::filesystem::create_directories(root); }
    ~TempContent() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    /// Writes <root>/<contentPath>.json and returns that file's path.
    std::string Write(const std::string& contentPath, const std::string& text) const {
        const std::filesystem::path file = root / (contentPath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file.string();
    }

    const std::filesystem::path root;

private:
    static std::string UniqueName() {
        static int counter = 0;
        return "bottlesnatch-anim-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    }
};

} // namespace engine::testing
