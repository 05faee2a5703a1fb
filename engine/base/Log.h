#pragma once
// Logging with three levels (info, warning, error) through spdlog; LogCapture records for tests.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

namespace Log {
template <class... A>
void Info(spdlog::format_string_t<A...> fmt, A&&... args) { spdlog::info(fmt, std::forward<A>(args)...); }
template <class... A>
void Warning(spdlog::format_string_t<A...> fmt, A&&... args) { spdlog::warn(fmt, std::forward<A>(args)...); }
template <class... A>
void Error(spdlog::format_string_t<A...> fmt, A&&... args) { spdlog::error(fmt, std::forward<A>(args)...); }
/// Messages below this level are dropped.
void SetLevel(LogLevel level);
/// Parses "info", "warning" or "error"; false for anything else.
bool ParseLevel(std::string_view text, LogLevel& level);
/// Sends the log to stderr without colours or timestamps (headless runs).
void UsePlainStderr();
} // namespace Log

struct LogLine {
    LogLevel level;
    std::string text;
};

/// While alive, records every log line (also those below the output level).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const;
    /// The texts of the recorded lines, optionally of one level only.
    std::vector<std::string> Texts() const;
    std::vector<std::string> Texts(LogLevel level) const;
    /// True when some recorded line of this level contains the fragment.
    bool Contains(LogLevel level, std::string_view fragment) const;
    void Clear();

private:
    struct Sink;
    std::shared_ptr<Sink> _sink;
    spdlog::level::level_enum _previousLevel;
};

} // namespace engine
