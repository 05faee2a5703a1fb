/*
 * Keeps recent log lines for an on-screen console and decides which of them are shown. The logger
 * adds lines to the ring on whatever thread writes them, and the methods here reach them through
 * Visit, under the ring's lock. OnCreate fills the ring from LogHistory and then attaches it.
 * OnDestroy and the destructor both detach it; a second detach finds nothing to remove.
 */
#include "engine/graphics/DebugConsole.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/LogHistory.h"
#include "engine/graphics/LogRing.h"

namespace engine {

DebugConsole::DebugConsole() : _ring(std::make_shared<LogRing>()) {}

// The logger holds a share of the ring, so without this the ring would go on collecting lines
// after the console is gone.
DebugConsole::~DebugConsole() { _ring->Detach(); }

void DebugConsole::Reflect(Fields<DebugConsole>& f) {
    f("visible", &DebugConsole::visible);
    f("maxLines", &DebugConsole::maxLines);
    f("showInfo", &DebugConsole::showInfo);
    f("showWarning", &DebugConsole::showWarning);
    f("showError", &DebugConsole::showError);
    f("filter", &DebugConsole::filter);
}

// The filter is case-sensitive: "net" lets "network up" through but not "Net down".
bool DebugConsole::Shows(const LogLine& line) const {
    bool level = line.level == LogLevel::Error ? showError : line.level == LogLevel::Warning ? showWarning : showInfo;
    return level && (filter.empty() || line.text.find(filter) != std::string::npos);
}

// The ring's lock is held during the whole walk and is not recursive, so fn must not write to the
// log or call LineCount or Clear.
void DebugConsole::ForEachShownLine(const std::function<void(const LogLine&)>& fn) const {
    _ring->Visit([&](const std::deque<LogLine>& lines) {
        for (const LogLine& line : lines)
            if (Shows(line)) fn(line);
    });
}

size_t DebugConsole::LineCount() const {
    size_t count = 0;
    _ring->Visit([&](const std::deque<LogLine>& lines) { count = lines.size(); });
    return count;
}

void DebugConsole::Clear() {
    _ring->Visit([](std::deque<LogLine>& lines) { lines.clear(); });
}

void DebugConsole::OnCreate() {
    // The console stays for the whole run, across level changes.
    if (!gameObject()->transform()->parent()) gameObject()->world().MakePersistent(gameObject());
    // The run's log so far first, then every line from now on.
    std::vector<LogLine> earlier = LogHistory::Lines();
    _ring->Visit([&](std::deque<LogLine>& lines) { lines.assign(earlier.begin(), earlier.end()); });
    // Trims what was just copied: with 500 earlier lines and maxLines 100, the newest 100 stay. A
    // negative maxLines would turn into a huge size_t without the max.
    _ring->SetCapacity(static_cast<size_t>(std::max(1, maxLines)));
    // Comes last because the assign above replaces whatever the ring holds, including lines logged
    // since an earlier attach.
    _ring->Attach();
}

void DebugConsole::Update() {
    const InputState& input = gameObject()->world().input();
    size_t fingers = static_cast<size_t>(std::count_if(input.touches.begin(), input.touches.end(),
                                                       [](const Touch& t) { return t.phase != TouchPhase::Ended; }));
    // True just on the frame the count reaches three: going from 2 to 3 fingers toggles, while
    // holding 3 or adding a fourth does not.
    bool threeFingerTap = fingers >= 3 && _fingersLastFrame < 3;
    _fingersLastFrame = fingers;
    bool backQuote = std::find(input.keysDown.begin(), input.keysDown.end(), KeyCode::BackQuote) != input.keysDown.end();
    if (backQuote || threeFingerTap) Toggle();
}

void DebugConsole::OnDestroy() { _ring->Detach(); }

} // namespace engine

ENGINE_COMPONENT(engine::DebugConsole, "DebugConsole")
