#pragma once
// The engine's error types. Game code throws and catches these by kind, as the rules of the game
// name them: an argument error, an invalid-operation error, a data error in a file.
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

/// The first limit bytes of text (never ending inside a UTF-8 character), followed by "..." when
/// text is longer: what messages quote of a value.
inline std::string Clipped(std::string_view text, size_t limit) {
    if (text.size() <= limit) return std::string(text);
    while (limit > 0 && (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80) --limit;
    return std::string(text.substr(0, limit)) + "...";
}

/// An argument outside what the callee accepts (an out-of-range spline time, an unknown enum value).
struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// An operation that is not valid in the current state (a missing resource that must exist).
struct InvalidOperationError : std::logic_error {
    using std::logic_error::logic_error;
    InvalidOperationError() : std::logic_error("invalid operation") {}
};

/// A bad data file: names the file and the path inside it ("Player/Hand:Trigger.radius"). The
/// message keeps at most the last kMaxPathText characters of the path and the first kMaxWhatText
/// of what is wrong, so that a crafted file cannot blow up a message.
struct DataError : std::runtime_error {
    static constexpr size_t kMaxPathText = 240;
    static constexpr size_t kMaxWhatText = 480;
    DataError(std::string file, std::string path, const std::string& what)
        : std::runtime_error(file + (path.empty() ? "" : ": " + Tail(path)) + ": " + Clipped(what, kMaxWhatText)),
          file(std::move(file)), path(std::move(path)) {}
    std::string file;
    std::string path;

private:
    static std::string Tail(const std::string& text) {
        if (text.size() <= kMaxPathText) return text;
        size_t start = text.size() - kMaxPathText;
        while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) ++start;
        return "..." + text.substr(start);
    }
};

} // namespace engine
