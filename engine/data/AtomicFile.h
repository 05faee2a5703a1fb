#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file beside the target, is
// flushed to disk, and then renamed over the target: a crash or kill at any moment leaves either
// the old file or the new one, never a torn one.
#include <optional>
#include <string>

namespace engine {

/// The whole file as text, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);
/// Replaces the file's content atomically, creating missing folders. Returns false and sets error
/// (naming the file) when the write fails; the previous file is then untouched.
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
/// True when files can be created in the folder (a probe file is created there exclusively and
/// removed again); otherwise false, with the reason in error.
bool FolderWritable(const std::string& folder, std::string* error = nullptr);
/// Copies a file that cannot be read as intended to "<path>.corrupt" (replacing an older copy), so
/// that a later save does not lose it. Returns the copy's path, or empty on failure.
std::string KeepCorruptCopy(const std::string& path);

} // namespace engine
