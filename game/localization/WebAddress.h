#pragma once
// WebAddress: a parsed absolute HTTP(S) address: its normalised text and its path, unescaped.
#include <optional>
#include <string>

namespace Sources {

class WebAddress {
public:
    /// Parses an absolute http or https address; nothing (and why in error) for anything else.
    static std::optional<WebAddress> Parse(const std::string& url, std::string& error);

    /// The whole address as curl writes it (dot segments are kept as they stand).
    const std::string& Absolute() const { return _absolute; }
    /// The path, percent escapes decoded ("/img/logo%20big.png" → "/img/logo big.png").
    const std::string& Path() const { return _path; }
    /// The last segment of the path ("logo.png.zip" for "/img/logo.png.zip").
    std::string LastSegment() const { return _path.substr(_path.rfind('/') + 1); }

private:
    std::string _absolute;
    std::string _path;
};

} // namespace Sources
