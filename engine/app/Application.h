#pragma once
// Application and Screen: the current world's application state (engine/state/ApplicationState.h), as
// game code reads it.
#include "engine/state/ApplicationState.h"

namespace engine {

class Application {
public:
    /// The folder for the game's own files (session, preferences, cache).
    static const std::string& DataFolder();
    /// False when nothing can be written to the data folder (said once, at start): writers of
    /// the game's files skip their writes then.
    static bool DataFolderWritable();
    static const std::string& version();
    static const std::string& platform();
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool isFocused();
    /// Asks the application to end: the quit notification runs at the next frame, then it exits.
    static void Quit();
    /// Application-wide notifications.
    static Event<bool>& focusChanged();
    static Event<bool>& pauseChanged();
    static Event<>& quitting();
};

/// The current world's screen.
class Screen {
public:
    static int width();
    static int height();
    /// The part of the screen not covered by notches and rounded corners, in pixels.
    static Rect safeArea();
};

} // namespace engine
