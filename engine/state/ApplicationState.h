#pragma once
// ApplicationState: facts about the running program and the notifications it receives.
#include <string>

#include "engine/base/Event.h"
#include "engine/math/Math.h"

namespace engine {

/// A rectangle in pixels (x, y is the bottom-left corner).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct ApplicationState {
    std::string dataFolder;   // where the game keeps its files
    bool dataFolderWritable = true;   // false: the files are read, and nothing is written there
    std::string contentPath;          // the content folder (scenes, templates, resources)
    std::string version = "0.0.0";
    std::string platform = "headless";
    bool runInBackground = false;
    int targetFrameRate = 60;
    bool hasFocus = true;
    bool isPaused = false;
    bool quitRequested = false;       // Quit() was called; delivered at the next input step
    bool isQuitting = false;          // the quit notification has been delivered
    int screenWidth = 1080;           // pixels
    int screenHeight = 1920;
    Rect safeArea{0, 0, 1080, 1920};  // pixels, bottom-left origin

    Event<bool> focusChanged;         // application-wide: focus gained (true) or lost (false)
    Event<bool> pauseChanged;         // application-wide: paused (true) or resumed (false)
    Event<> quitting;                 // application-wide: the application is quitting
};

} // namespace engine
