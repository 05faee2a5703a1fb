#pragma once
// JsonLinesFile: a file in the data folder that grows by one JSON object per line. Each line is
// appended with a single write to a file opened for appending, so a crash leaves at most the last
// line torn and never touches the lines before it.
#include <string>

namespace Sources::Platform {

class JsonLinesFile {
public:
    /// A file of this name in the application's data folder.
    explicit JsonLinesFile(std::string fileName) : _fileName(std::move(fileName)) {}

    /// The file's full path in the current data folder (empty while there is no data folder).
    std::string Path() const;
    /// Appends one line (a newline is added); logs an error naming the file when it cannot. Nothing
    /// is written while the data folder is not writable.
    void Append(const std::string& line) const;
    /// The wall clock's current date and time as UTC text, "2026-12-23T05:13:07Z".
    static std::string Timestamp();

private:
    std::string _fileName;
};

} // namespace Sources::Platform
