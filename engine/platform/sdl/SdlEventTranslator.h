#pragma once
// SdlEventTranslator: turns SDL events into the engine's InputEvents.
//
//   - Positions become drawable pixels with the origin at the bottom-left (mouse positions come in
//     window points, touches as fractions of the window).
//   - The left mouse button is the primary pointer. Every touch is a touch (a landing finger takes
//     the lowest number from 1 not in use); the first finger down while no other is down also
//     drives the primary pointer until it lifts (mouse events wait meanwhile).
//   - Keys: the arrows, Escape (and the Android back button, as Escape), Space, Return, back-quote,
//     Tab, Backspace, A–Z, 0–9; held keys repeating are not new presses.
//   - Window focus lost / gained → Focus events; minimised / restored (and the app going to the
//     background / foreground) → Pause events. A request to close the window or quit is remembered
//     for the run loop to see (closeRequested), not turned into an event.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/state/InputState.h"

union SDL_Event;

namespace engine {

class SdlEventTranslator {
public:
    /// The window's size in points and its drawable's size in pixels, for converting positions.
    void SetSizes(Vec2 windowPoints, Vec2 drawablePixels);
    /// Appends what one SDL event means for the game (often nothing).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);
    /// True once the window was closed or the program asked to quit.
    bool closeRequested() const { return _closeRequested; }

private:
    Vec2 FromWindowPoint(float x, float y) const;
    Vec2 FromTouch(float x, float y) const;
    void Touch(const SDL_Event& event, std::vector<InputEvent>& out);

    Vec2 _window{1, 1};
    Vec2 _drawable{1, 1};
    std::map<int64_t, int> _fingers;  // SDL finger → our finger number
    int64_t _pointerFinger = -1;      // the SDL finger driving the pointer, or -1
    bool _minimised = false;
    bool _closeRequested = false;
};

} // namespace engine
