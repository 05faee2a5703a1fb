#include "engine/data/AtomicFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/Errors.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Temporary files are "<target>.tmp-XXXXXX"; probes are ".write-probe-XXXXXX".
constexpr const char* kTemporaryInfix = ".tmp-";
constexpr const char* kProbePrefix = ".write-probe-";
constexpr size_t kUniqueLength = 6;
constexpr int kMaxCorruptCopies = 1000;

std::string FolderOf(const std::string& path) {
    fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

/// Creates a file with a fresh name from pattern (ending in XXXXXX) exclusively, never through a
/// link; pattern becomes its name. Returns the descriptor, or -1 with errno set.
int CreateExclusive(std::string& pattern) {
    int fd = ::mkostemp(pattern.data(), O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) ::fchmod(fd, 0644);
    return fd;
}

/// Writes all of text and flushes it to disk; false with errno set on failure.
bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return ::fsync(fd) == 0;
}

/// A flushed temporary file beside path holding text; its name, or empty with errno set.
std::string WriteTemporary(const std::string& path, const std::string& text) {
    std::string temp = path + kTemporaryInfix + std::string(kUniqueLength, 'X');
    int fd = CreateExclusive(temp);
    if (fd < 0) return {};
    bool written = WriteAll(fd, text);
    int why = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        why = errno;
    }
    if (written) return temp;
    ::unlink(temp.c_str());
    errno = why;
    return {};
}

/// What runs after every atomic write that succeeded (SetAtomicWriteHook).
std::function<void()> g_afterWrite;

bool IsUniqueSuffix(const std::string& text) {
    if (text.size() != kUniqueLength) return false;
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

bool SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::optional<std::string> ReadTextFile(const std::string& path) {
    // Non-blocking, so that a pipe planted in a file's place cannot hang the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;  // nothing there, or no folder to hold it
        throw DataError(path, "", std::string("cannot be read: ") + std::strerror(errno));
    }
    auto fail = [&](const std::string& why) {
        ::close(fd);
        return DataError(path, "", "cannot be read: " + why);
    };
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw fail(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) throw fail("it is a folder");
    if (!S_ISREG(info.st_mode)) throw fail("it is not a regular file");
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw fail(std::strerror(errno));
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

void SetAtomicWriteHook(std::function<void()> hook) { g_afterWrite = std::move(hook); }

bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = "cannot write " + path + ": " + what;
        return false;
    };
    std::error_code ec;
    fs::path target(path);
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec) return fail(ec.message());
    }
    std::string temp = WriteTemporary(path, text);
    if (temp.empty()) return fail(std::strerror(errno));
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(temp.c_str());
        return fail(why);
    }
    if (!SyncFolder(FolderOf(path))) return fail(std::string("folder not flushed: ") + std::strerror(errno));
    if (g_afterWrite) g_afterWrite();
    return true;
}

bool FolderWritable(const std::string& folder, std::string* error) {
    std::string probe = (fs::path(folder) / kProbePrefix).string() + std::string(kUniqueLength, 'X');
    int fd = CreateExclusive(probe);
    if (fd < 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
    int removed = 0;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        size_t infix = name.rfind(kTemporaryInfix);
        bool temporary = infix != std::string::npos && infix > 0 &&
                         IsUniqueSuffix(name.substr(infix + std::strlen(kTemporaryInfix)));
        bool probe = name.starts_with(kProbePrefix) && IsUniqueSuffix(name.substr(std::strlen(kProbePrefix)));
        if (!temporary && !probe) continue;
        // unlink removes a link itself, never what it points at; a folder of that name stays.
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

std::string KeepCorruptCopy(const std::string& path) {
    std::optional<std::string> text;
    try {
        text = ReadTextFile(path);
    } catch (const DataError&) {
    }
    if (!text) return {};
    std::string temp = WriteTemporary(path, *text);
    if (temp.empty()) return {};
    std::string copy;
    for (int n = 0; n < kMaxCorruptCopies && copy.empty(); ++n) {
        std::string candidate = path + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n));
        // link() never replaces what is there, and gives the copy its name only once it is whole.
        if (::link(temp.c_str(), candidate.c_str()) == 0) copy = candidate;
        else if (errno != EEXIST) break;
    }
    ::unlink(temp.c_str());
    if (!copy.empty()) SyncFolder(FolderOf(path));
    return copy;
}

} // namespace engine
