#pragma once
// LogRing: a log sink that keeps the latest lines (the oldest dropped beyond its capacity). The log
// may be written from any thread, so every access locks.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

#include <spdlog/sinks/base_sink.h>

#include "engine/base/Log.h"

namespace engine {

/// Make it with std::make_shared (Attach hands the logger a share of it).
class LogRing final : public spdlog::sinks::base_sink<std::mutex>, public std::enable_shared_from_this<LogRing> {
public:
    /// Keeps at most lineCount lines (at least one), dropping the oldest now if there are more.
    void SetCapacity(size_t lineCount);
    /// Calls fn with the kept lines, oldest first, while no line can be added.
    template <class F>
    void Visit(F fn) {
        std::lock_guard<std::mutex> lock(mutex_);
        fn(_lines);
    }

    /// Adds this ring to the default logger's sinks (once).
    void Attach();
    /// Takes this ring off the default logger's sinks.
    void Detach();

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override;
    void flush_() override {}

private:
    std::deque<LogLine> _lines;
    size_t _capacity = 500;
};

} // namespace engine
