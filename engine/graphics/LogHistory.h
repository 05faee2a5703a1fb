#pragma once
// LogHistory: the latest lines of the process's log, kept from start-up on, so that a debug console
// made later still shows how the run began. Nothing is kept until Start is called (a window
// backend starts it when it opens, before the first scene loads).
#include <cstddef>
#include <vector>

#include "engine/base/Log.h"

namespace engine {

class LogHistory {
public:
    /// Starts keeping up to capacity lines (the oldest dropped first) on the current default
    /// logger; calling it again only changes the capacity.
    static void Start(size_t capacity = 500);
    /// Stops keeping lines and forgets them.
    static void Stop();
    /// The lines kept so far, oldest first (none when not started).
    static std::vector<LogLine> Lines();
};

} // namespace engine
