#pragma once
// The engine's error types. Game code throws and catches these by kind, as the rules of the game
// name them: an argument error, an invalid-operation error, a data error in a file.
#include <stdexcept>
#include <string>

namespace engine {

/// An argument outside what the callee accepts (an out-of-range spline time, an unknown enum value).
struct ArgumentError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

/// An operation that is not valid in the current state (a missing resource that must exist).
struct InvalidOperationError : std::logic_error {
    using std::logic_error::logic_error;
    InvalidOperationError() : std::logic_error("invalid operation") {}
};

/// A bad data file: names the file and the path inside it ("Player/Hand:Trigger.radius").
struct DataError : std::runtime_error {
    DataError(std::string file, std::string path, const std::string& what)
        : std::runtime_error(file + (path.empty() ? "" : ": " + path) + ": " + what),
          file(std::move(file)), path(std::move(path)) {}
    std::string file;
    std::string path;
};

} // namespace engine
