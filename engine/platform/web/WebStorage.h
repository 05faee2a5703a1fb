#pragma once
// WebStorage: the data folder of the browser build, kept in the browser's IndexedDB through
// emscripten's IDBFS. The folder itself lives in memory: Load fills it from IndexedDB before the run
// starts, and Persist writes it back after every atomic file write. A write back stores the whole
// folder as it is in one IndexedDB transaction, which the browser completes whole or not at all, so
// that a page closed or reloaded at any moment keeps the last good save: an atomic write has
// already renamed its file into place when Persist runs, and its temporary file is gone. A write
// back asked for while one is under way runs once that one has finished.
//
// The page can watch the writes: Module.webStorage.saved counts the finished ones.
#include <string>

namespace engine {

class WebStorage {
public:
    /// Mounts folder on IndexedDB and starts reading it; calls ready once its files are there (also
    /// when the browser's storage could not be read: the run then starts with an empty folder, and
    /// a warning says so).
    static void Load(const std::string& folder, void (*ready)());
    /// Starts writing the folder back to IndexedDB, or schedules it after the write under way.
    static void Persist();
};

} // namespace engine
