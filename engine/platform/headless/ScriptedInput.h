#pragma once
// ScriptedInput: the events of a headless run, by frame, read from a JSON array (--input FILE):
//
//   [{"frame": 10, "pointer": "down", "x": 540, "y": 1500},
//    {"frame": 11, "pointer": "move", "x": 700, "y": 1500},
//    {"frame": 40, "pointer": "up"},
//    {"frame": 5, "touch": "down", "finger": 1, "x": 300, "y": 900},   // also "move" and "up"
//    {"frame": 50, "key": "RightArrow"},                               // pressed that frame
//    {"frame": 60, "focus": false}, {"frame": 61, "pause": true}, {"frame": 90, "quit": true}]
//
// Frame numbers start at 1 (the first World::Step). Coordinates are screen pixels with the origin
// at the bottom-left. The whole file is checked when it is read; the first problem is reported as a
// DataError naming the file and the event ("input.json: [3]: ...").
#include <map>
#include <string>
#include <string_view>
#include <vector>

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
    /// True when some event of the script quits the application.
    bool HasQuit() const { return _hasQuit; }

private:
    std::map<int, std::vector<InputEvent>> _byFrame;
    bool _hasQuit = false;
};

} // namespace engine
