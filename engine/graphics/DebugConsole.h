#pragma once
// DebugConsole: the in-game log window. While it exists it keeps the log lines written since it was
// created, after those the run's LogHistory kept before (info, warning, error; the oldest are
// dropped beyond maxLines); the back-quote key or a
// three-finger tap shows and hides it. It is hidden at first. What it shows is drawn by a window
// backend's overlay (engine/platform/sdl, Dear ImGui); headless, the console keeps its lines
// and its state without drawing.
//
// Designer fields (defaults in brackets): visible [false]; maxLines [500]; showInfo, showWarning,
// showError [true] which levels are shown; filter [""] only lines containing this text are shown.
// The overlay's font covers Latin and Cyrillic.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Component.h"

namespace engine {

template <class C>
class Fields;
class LogRing;

class DebugConsole : public Component {
public:
    bool visible = false;
    int maxLines = 500;
    bool showInfo = true;
    bool showWarning = true;
    bool showError = true;
    std::string filter;
    /// A line the game shows above the log (empty: none); not a designer field.
    std::string statusLine;
    /// The overlay's own words, which the game may translate; not designer fields.
    struct Labels {
        std::string title = "Console";
        std::string info = "Info";
        std::string warning = "Warning";
        std::string error = "Error";
        std::string clear = "Clear";
        std::string filter = "filter";
    } labels;

    DebugConsole();
    ~DebugConsole() override;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<DebugConsole>& f);

    /// Shows a hidden console, hides a shown one.
    void Toggle() { visible = !visible; }
    /// Calls fn with each kept line that the level switches and the filter let through, oldest
    /// first.
    void ForEachShownLine(const std::function<void(const LogLine&)>& fn) const;
    /// Number of lines kept (shown or not).
    size_t LineCount() const;
    /// Forgets every kept line.
    void Clear();

    /// Starts keeping the log's lines.
    void OnCreate() override;
    /// Toggles on a back-quote press or when a third finger touches the screen.
    void Update() override;
    /// Stops keeping the log's lines.
    void OnDestroy() override;

private:
    bool Shows(const LogLine& line) const;
    std::shared_ptr<LogRing> _ring;
    size_t _fingersLastFrame = 0;
};

} // namespace engine
