#include "engine/graphics/DebugConsole.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include <spdlog/sinks/base_sink.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

// Keeps the latest lines; the log may be written from any thread, so every access locks.
struct DebugConsole::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::deque<LogLine> lines;
    size_t capacity = 500;

    void SetCapacity(size_t lineCount) {
        std::lock_guard<std::mutex> lock(mutex_);
        capacity = lineCount;
    }
    template <class F>
    void Visit(F f) {
        std::lock_guard<std::mutex> lock(mutex_);
        f(lines);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        LogLevel level = msg.level >= spdlog::level::err ? LogLevel::Error
                         : msg.level == spdlog::level::warn ? LogLevel::Warning
                                                             : LogLevel::Info;
        lines.push_back(LogLine{level, std::string(msg.payload.data(), msg.payload.size())});
        while (lines.size() > capacity) lines.pop_front();
    }
    void flush_() override {}
};

DebugConsole::DebugConsole() : _sink(std::make_shared<Sink>()) {}

DebugConsole::~DebugConsole() { Detach(); }

void DebugConsole::Reflect(Fields<DebugConsole>& f) {
    f("visible", &DebugConsole::visible);
    f("maxLines", &DebugConsole::maxLines);
    f("showInfo", &DebugConsole::showInfo);
    f("showWarning", &DebugConsole::showWarning);
    f("showError", &DebugConsole::showError);
    f("filter", &DebugConsole::filter);
}

bool DebugConsole::Shows(const LogLine& line) const {
    bool level = line.level == LogLevel::Error ? showError : line.level == LogLevel::Warning ? showWarning : showInfo;
    return level && (filter.empty() || line.text.find(filter) != std::string::npos);
}

void DebugConsole::ForEachShownLine(const std::function<void(const LogLine&)>& fn) const {
    _sink->Visit([&](const std::deque<LogLine>& lines) {
        for (const LogLine& line : lines)
            if (Shows(line)) fn(line);
    });
}

size_t DebugConsole::LineCount() const {
    size_t count = 0;
    _sink->Visit([&](const std::deque<LogLine>& lines) { count = lines.size(); });
    return count;
}

void DebugConsole::Clear() {
    _sink->Visit([](std::deque<LogLine>& lines) { lines.clear(); });
}

void DebugConsole::Awake() {
    _sink->SetCapacity(static_cast<size_t>(std::max(1, maxLines)));
    auto& sinks = spdlog::default_logger()->sinks();
    if (std::find(sinks.begin(), sinks.end(), _sink) == sinks.end()) sinks.push_back(_sink);
}

void DebugConsole::Update() {
    const InputState& input = gameObject()->world().input();
    size_t fingers = static_cast<size_t>(std::count_if(input.touches.begin(), input.touches.end(),
                                                       [](const Touch& t) { return t.phase != TouchPhase::Ended; }));
    bool threeFingerTap = fingers >= 3 && _fingersLastFrame < 3;
    _fingersLastFrame = fingers;
    bool backQuote = std::find(input.keysDown.begin(), input.keysDown.end(), KeyCode::BackQuote) != input.keysDown.end();
    if (backQuote || threeFingerTap) Toggle();
}

void DebugConsole::OnDestroy() { Detach(); }

void DebugConsole::Detach() {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), std::static_pointer_cast<spdlog::sinks::sink>(_sink)), sinks.end());
}

} // namespace engine

ENGINE_COMPONENT(engine::DebugConsole, "DebugConsole")
