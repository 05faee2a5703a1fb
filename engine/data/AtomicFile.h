#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file beside the target, created
// exclusively under a name of its own (never through a link), is flushed to disk, renamed over the
// target, and the folder is flushed: a crash, a kill or a power cut at any moment leaves either
// the old file or the new one, never a torn one.
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// The whole file as text, or nothing when there is no file at path. Throws DataError naming the
/// file when something is there that cannot be read (no permission, a folder, a link loop).
std::optional<std::string> ReadTextFile(const std::string& path);
/// Replaces the file's content atomically, creating missing folders. Returns false and sets error
/// (naming the file) when the write fails; the previous file is then untouched.
bool WriteTextFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);
/// Flushes the folder's entries (a rename or a link made inside it) to disk; false with errno set
/// when the folder cannot be opened or flushed.
bool SyncFolder(const std::string& folder);
/// Sets what runs after every atomic write that succeeded: a backend whose files live in memory
/// persists them from there (the browser's storage). None by default; an empty hook removes it.
void SetAtomicWriteHook(std::function<void()> hook);
/// True when files can be created in the folder (a probe file is created there exclusively and
/// removed again); otherwise false, with the reason in error.
bool FolderWritable(const std::string& folder, std::string* error = nullptr);
/// Removes what interrupted writes left in the folder (temporary files and probes, not the files
/// they were written for); returns how many.
int RemoveStaleTemporaries(const std::string& folder);
/// Keeps a copy of a file that cannot be read as intended, so that a later save does not lose it:
/// "<path>.corrupt", or "<path>.corrupt.1", ".2", ... when earlier copies exist (they are kept).
/// The copy appears whole or not at all. Returns its path, or empty on failure.
std::string KeepCorruptCopy(const std::string& path);

} // namespace engine
