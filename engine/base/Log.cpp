/*
 * Sends three log levels through spdlog's default logger and lets a LogCapture listen in. The
 * output level lives in g_outputLevel and is applied to the sinks, not to the logger, so a capture
 * can open the logger fully while the ordinary sinks keep filtering. A capture adds its own sink
 * on construction and takes it out on destruction; its query methods read the lines that sink has
 * stored.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <mutex>

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace engine {

namespace {
spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}
// The level the user asked for; the logger itself passes everything through while a capture runs.
spdlog::level::level_enum g_outputLevel = spdlog::level::info;
} // namespace

void Log::SetLevel(LogLevel level) {
    g_outputLevel = ToSpd(level);
    for (auto& sink : spdlog::default_logger()->sinks()) sink->set_level(g_outputLevel);
}

// The match is exact and case-sensitive, so "Info" fails; on failure level keeps its old value.
bool Log::ParseLevel(std::string_view text, LogLevel& level) {
    if (text == "info") level = LogLevel::Info;
    else if (text == "warning") level = LogLevel::Warning;
    else if (text == "error") level = LogLevel::Error;
    else return false;
    return true;
}

void Log::UsePlainStderr() {
    auto sink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    sink->set_pattern("[%l] %v");
    sink->set_level(g_outputLevel);
    auto logger = std::make_shared<spdlog::logger>("bottlesnatch", sink);
    // Trace here leaves the filtering to the sink, which has just been given the output level.
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(logger);
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<LogLine> lines;
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // Trace and debug messages are stored as Info, critical ones as Error, since critical
        // ranks above err.
        LogLevel level = msg.level >= spdlog::level::err ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                             : LogLevel::Info;
        lines.push_back(LogLine{level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) {
    auto logger = spdlog::default_logger();
    _previousLevel = logger->level();
    // Once the logger passes trace, only the sinks' own levels hold output back, so those below
    // the output level are raised first. The capture's sink joins afterwards and keeps its default
    // level, trace.
    for (auto& sink : logger->sinks())
        if (sink->level() < g_outputLevel) sink->set_level(g_outputLevel);
    logger->set_level(spdlog::level::trace);
    logger->sinks().push_back(_sink);
}

// Restores the level saved by the constructor, so overlapping captures must end in the reverse
// order of their creation.
LogCapture::~LogCapture() {
    auto logger = spdlog::default_logger();
    auto& sinks = logger->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(_sink)), sinks.end());
    logger->set_level(_previousLevel);
}

const std::vector<LogLine>& LogCapture::Lines() const { return _sink->lines; }

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (const LogLine& line : _sink->lines) out.push_back(line.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(LogLevel level) const {
    std::vector<std::string> out;
    for (const LogLine& line : _sink->lines)
        if (line.level == level) out.push_back(line.text);
    return out;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
    return std::any_of(_sink->lines.begin(), _sink->lines.end(), [&](const LogLine& line) {
        return line.level == level && line.text.find(fragment) != std::string::npos;
    });
}

void LogCapture::Clear() { _sink->lines.clear(); }

} // namespace engine
