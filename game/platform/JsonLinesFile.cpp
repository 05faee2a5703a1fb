/*
 * Appends lines to a file in the data folder, opening and closing it on each call, so no handle is
 * held between lines. Append asks Path for the location every time and therefore follows a change
 * of data folder.
 */
#include "game/platform/JsonLinesFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <cstring>
#include <filesystem>

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"

namespace Sources::Platform {

std::string JsonLinesFile::Path() const {
    const std::string& folder = engine::Application::DataFolder();
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / _fileName).string();
}

void JsonLinesFile::Append(const std::string& line) const {
    std::string path = Path();
    if (path.empty()) {
        engine::Log::Error("{}: no data folder, line not written", _fileName);
        return;
    }
    if (!engine::Application::DataFolderWritable()) return;  // said once, at start
    std::error_code folderError;
    // The error is not examined here: if the folder is missing, the open below fails and logs it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), folderError);
    // O_APPEND puts each write at the file's current end; O_NOFOLLOW makes the open fail if the
    // file name is a symbolic link.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        engine::Log::Error("{}: cannot open for appending: {}", path, std::strerror(errno));
        return;
    }
    // The newline joins the text first so that both go out in one write.
    std::string text = line + "\n";
    ssize_t written = ::write(fd, text.data(), text.size());
    // Saved at once because close may change errno before the message is built.
    int writeErrno = errno;
    ::close(fd);
    if (written != static_cast<ssize_t>(text.size()))
        engine::Log::Error("{}: line not written whole: {}", path, written < 0 ? std::strerror(writeErrno) : "short write");
}

std::string JsonLinesFile::Timestamp() {
    std::time_t seconds = std::chrono::system_clock::to_time_t(engine::WallClock::Now());
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The text takes 20 characters and a terminator, well within 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

} // namespace Sources::Platform
