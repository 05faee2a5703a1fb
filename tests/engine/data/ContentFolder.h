#pragma once
// ContentFolder: a temporary content folder for one test, removed with it.
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace engine::testing {

class ContentFolder {
public:
    ContentFolder() {
        static int counter = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "bottlesnatch-data-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" +
                           (test ? std::string(test->name()) : std::string("setup"));
        for (char& c : name)
            if (c == '/') c = '_';
        path = (std::filesystem::temp_directory_path() / name).string();
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ContentFolder() { std::filesystem::remove_all(path); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    /// Writes a file at a path relative to the folder ("scenes/Demo.json"), creating folders.
    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = std::filesystem::path(path) / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    /// The full path of a file in the folder.
    std::string File(const std::string& relative) const { return (std::filesystem::path(path) / relative).string(); }

    std::string path;
};

} // namespace engine::testing
