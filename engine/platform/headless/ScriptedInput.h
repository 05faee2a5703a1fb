#pragma once
// ScriptedInput: the events of a headless run, by frame, read from a JSON array (--input FILE):
//
//   [{"frame": 10, "pointer": "down", "x": 540, "y": 1500},
//    {"frame": 11, "pointer": "move", "x": 700, "y": 1500},
//    {"frame": 40, "pointer": "up"},
//    {"frame": 5, "touch": "down", "finger": 1, "x": 300, "y": 900},   // also "move" and "up"
//    {"frame": 50, "key": "RightArrow"},                               // pressed and released that frame
//    {"frame": 51, "keyDown": "LeftArrow"}, {"frame": 58, "keyUp": "LeftArrow"},
//    {"frame": 60, "focus": false}, {"frame": 61, "pause": true}, {"frame": 90, "quit": true}]
//
// and what a recorded run adds, so that it replays exactly:
//
//    {"frame": 1, "seed": 42}            the random source's seed (when --seed does not give one)
//    {"frame": 1, "screen": [540, 960]}  the screen in pixels from this frame on (frame 1: from start-up)
//    {"frame": 7, "dt": 0.0172}          this frame's real time delta instead of the fixed one
//    {"frame": 900, "end": true}         the run stops after this frame, as --frames would
//
// Frame numbers start at 1 (the first World::Step). Coordinates are screen pixels with the origin
// at the bottom-left. The whole file is checked when it is read; the first problem is reported as a
// DataError naming the file and the event ("input.json: [3]: ..."), a file that breaks off names
// the event it breaks off in.
//
// A script is also built in code, event by event (InputRecorder does), and written out as text
// that reads back to the same script.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/state/InputState.h"

namespace engine {

class ScriptedInput {
public:
    /// No events.
    ScriptedInput() = default;
    /// Reads a script file; throws DataError when it is missing or malformed.
    static ScriptedInput Load(const std::string& path);
    /// Reads a script from text; file names the source in errors. Throws DataError.
    static ScriptedInput Parse(std::string_view text, const std::string& file);

    /// The events of a frame (1-based), in file order; empty for frames without events.
    const std::vector<InputEvent>& EventsOf(int frame) const;
    /// The real time delta of a frame (seconds), when the script gives one.
    std::optional<double> DeltaOf(int frame) const;
    /// The screen from a frame on, when the script changes it there.
    std::optional<ScreenInfo> ScreenOf(int frame) const;
    /// The seed of the run, when the script gives one.
    std::optional<uint64_t> Seed() const { return _seed; }
    /// The last frame of the run, when the script ends it.
    std::optional<int> EndFrame() const { return _endFrame; }
    /// True when some event of the script quits the application.
    bool HasQuit() const { return _hasQuit; }

    /// Appends an event to a frame.
    void Add(int frame, const InputEvent& event);
    /// Sets a frame's real time delta (seconds).
    void SetDelta(int frame, double seconds);
    /// Sets the screen from a frame on (a full safe area).
    void SetScreen(int frame, int width, int height);
    void SetSeed(uint64_t seed) { _seed = seed; }
    void SetEndFrame(int frame) { _endFrame = frame; }
    /// The script as a JSON array, one entry a line, frame by frame: the seed, then each frame's
    /// delta, screen and events, then the end. Parse reads it back to the same script.
    std::string Text() const;

private:
    std::map<int, std::vector<InputEvent>> _byFrame;
    std::map<int, double> _deltas;
    std::map<int, ScreenInfo> _screens;
    std::optional<uint64_t> _seed;
    std::optional<int> _endFrame;
    bool _hasQuit = false;
};

} // namespace engine
