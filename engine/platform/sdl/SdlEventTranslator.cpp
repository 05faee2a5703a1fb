/*
 * Converts SDL events one at a time, appending zero, one or two InputEvents to the caller's list.
 * State kept between calls ties related events together: _fingers gives each touch a number,
 * _pointerFinger marks the touch that owns the pointer, and _minimised suppresses repeated pauses
 * and resumes. SetSizes has to supply the current sizes before positions are translated, since
 * both start as 1 by 1.
 */
#include "engine/platform/sdl/SdlEventTranslator.h"

#include <algorithm>

#include <SDL.h>

namespace engine {

namespace {

KeyCode KeyOf(const SDL_Keysym& key) {
    // Letters and digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9
    // consecutive: SDLK_c lies 2 past SDLK_a and becomes A + 2.
    if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key.sym - SDLK_a));
    if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key.sym - SDLK_0));
    switch (key.sym) {
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    // Translate drops keys that come back as None.
    default: return KeyCode::None;
    }
}

InputEvent Event(InputEvent::Type type, Vec2 position = Vec2(0)) {
    InputEvent e{type};
    e.position = position;
    return e;
}

InputEvent Flag(InputEvent::Type type, bool flag) {
    InputEvent e{type};
    e.flag = flag;
    return e;
}

/// The lowest finger number from 1 that no finger down has.
int LowestFreeNumber(const std::map<int64_t, int>& fingers) {
    // With numbers 1 and 3 in use this returns 2, and with no fingers down it returns 1. The loop
    // ends because the map is finite.
    for (int number = 1;; ++number)
        if (std::none_of(fingers.begin(), fingers.end(), [&](const auto& finger) { return finger.second == number; })) return number;
}

} // namespace

void SdlEventTranslator::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
    // At least 1 in each direction, so a window reported with size zero cannot cause a division by
    // zero in FromWindowPoint.
    _window = glm::max(windowPoints, Vec2(1));
    _drawable = glm::max(drawablePixels, Vec2(1));
}

Vec2 SdlEventTranslator::FromWindowPoint(float x, float y) const {
    // With a 540 x 960 window and a 1080 x 1920 drawable the scale is 2, so point (100, 200)
    // becomes pixel (200, 1520).
    Vec2 scale = _drawable / _window;
    return Vec2(x * scale.x, _drawable.y - y * scale.y);
}

// Touch fractions also count down from the top: (0.25, 0.25) on a 1080 x 1920 drawable becomes
// (270, 1440).
Vec2 SdlEventTranslator::FromTouch(float x, float y) const { return Vec2(x * _drawable.x, (1 - y) * _drawable.y); }

void SdlEventTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also report a touch as a mouse event under SDL_TOUCH_MOUSEID; without this test
        // one finger would press the pointer twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || _pointerFinger >= 0) break;
        out.push_back(Event(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp,
                            FromWindowPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y))));
        break;
    case SDL_MOUSEMOTION:
        // Moves are passed on whether or not a button is held.
        if (event.motion.which == SDL_TOUCH_MOUSEID || _pointerFinger >= 0) break;
        out.push_back(Event(InputEvent::Type::PointerMove, FromWindowPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: Touch(event, out); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyCode key = KeyOf(event.key.keysym);
        if (key == KeyCode::None || event.key.repeat) break;
        InputEvent e{event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp};
        e.key = key;
        out.push_back(e);
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(Flag(InputEvent::Type::Focus, true)); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(Flag(InputEvent::Type::Focus, false)); break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // Minimising and entering the background can both be reported for one change; the flag
            // lets only the first produce a Pause.
            if (!_minimised) out.push_back(Flag(InputEvent::Type::Pause, true));
            _minimised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window may come back maximised, so both events resume; maximising a window
        // that was not minimised adds nothing.
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (_minimised) out.push_back(Flag(InputEvent::Type::Pause, false));
            _minimised = false;
            break;
        case SDL_WINDOWEVENT_CLOSE: _closeRequested = true; break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        if (!_minimised) out.push_back(Flag(InputEvent::Type::Pause, true));
        _minimised = true;
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        if (_minimised) out.push_back(Flag(InputEvent::Type::Pause, false));
        _minimised = false;
        break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING: _closeRequested = true; break;
    default: break;
    }
}

void SdlEventTranslator::Touch(const SDL_Event& event, std::vector<InputEvent>& out) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    Vec2 position = FromTouch(touch.x, touch.y);
    auto finger = [&](InputEvent::Type type, int number) {
        InputEvent e = Event(type, position);
        e.finger = number;
        out.push_back(e);
    };
    if (event.type == SDL_FINGERDOWN) {
        // The number is chosen before the finger is stored, so the search sees only the fingers
        // already down.
        int number = LowestFreeNumber(_fingers);
        _fingers[touch.fingerId] = number;
        // Only a finger that lands alone takes the pointer. If A leads, B joins and A lifts, B
        // stays a plain touch, and the pointer waits until a finger lands with no other down.
        if (_fingers.size() == 1 && _pointerFinger < 0) {
            _pointerFinger = touch.fingerId;
            out.push_back(Event(InputEvent::Type::PointerDown, position));
        }
        finger(InputEvent::Type::TouchDown, number);
        return;
    }
    auto it = _fingers.find(touch.fingerId);
    // Motion or lifting of a finger whose landing was not recorded is ignored, as it has no
    // number.
    if (it == _fingers.end()) return;
    const int number = it->second;
    const bool primary = touch.fingerId == _pointerFinger;
    if (event.type == SDL_FINGERMOTION) {
        if (primary) out.push_back(Event(InputEvent::Type::PointerMove, position));
        finger(InputEvent::Type::TouchMove, number);
        return;
    }
    if (primary) {
        out.push_back(Event(InputEvent::Type::PointerUp, position));
        // Gives the pointer back, so mouse events are accepted again.
        _pointerFinger = -1;
    }
    finger(InputEvent::Type::TouchUp, number);
    // Erasing frees the number for the next finger; it comes last because the iterator is still
    // needed for it.
    _fingers.erase(it);
}

} // namespace engine
