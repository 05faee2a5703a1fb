/*
 * Stores log messages in a bounded queue fed by spdlog. The base sink takes mutex_ before it calls
 * sink_it_, and SetCapacity takes the same mutex, so trimming and adding never overlap.
 */
#include "engine/graphics/LogRing.h"

#include <algorithm>

namespace engine {

void LogRing::SetCapacity(size_t lineCount) {
    std::lock_guard<std::mutex> lock(mutex_);
    _capacity = std::max<size_t>(1, lineCount);
    while (_lines.size() > _capacity) _lines.pop_front();
}

// Runs with mutex_ already held, so locking it here would deadlock. Critical counts as Error, and
// debug and trace as Info.
void LogRing::sink_it_(const spdlog::details::log_msg& msg) {
    LogLevel level = msg.level >= spdlog::level::err ? LogLevel::Error : msg.level == spdlog::level::warn ? LogLevel::Warning : LogLevel::Info;
    // The payload is a view into the logger's buffer, so the text is copied; it is the bare
    // message without the pattern's time or level.
    _lines.push_back(LogLine{level, std::string(msg.payload.data(), msg.payload.size())});
    while (_lines.size() > _capacity) _lines.pop_front();
}

void LogRing::Attach() {
    auto& sinks = spdlog::default_logger()->sinks();
    // Sinks are compared by address, so a ring already in the list is not added twice and no line
    // is stored double.
    if (std::find_if(sinks.begin(), sinks.end(), [&](const auto& sink) { return sink.get() == this; }) == sinks.end())
        sinks.push_back(shared_from_this());
}

void LogRing::Detach() {
    auto& sinks = spdlog::default_logger()->sinks();
    std::erase_if(sinks, [&](const auto& sink) { return sink.get() == this; });
}

} // namespace engine
