/*
 * BeginFrame first clears what lasts a single frame, then applies the events in order, so a key
 * pressed and released between two frames appears in both keysDown and keysUp. Held keys and the
 * held pointer carry over from frame to frame. KeyName and KeyFromName search one table in
 * opposite directions.
 */
#include "engine/state/InputState.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {

namespace {
// The size must equal the number of entries: a spare slot would hold a null name, which
// KeyFromName cannot compare. A key without an entry is reported as "None".
constexpr std::array<std::pair<KeyCode, const char*>, 47> kKeyNames{{
    {KeyCode::None, "None"}, {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::UpArrow, "UpArrow"}, {KeyCode::DownArrow, "DownArrow"}, {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"}, {KeyCode::Return, "Return"}, {KeyCode::BackQuote, "BackQuote"},
    {KeyCode::Tab, "Tab"}, {KeyCode::Backspace, "Backspace"},
    {KeyCode::A, "A"}, {KeyCode::B, "B"}, {KeyCode::C, "C"}, {KeyCode::D, "D"}, {KeyCode::E, "E"},
    {KeyCode::F, "F"}, {KeyCode::G, "G"}, {KeyCode::H, "H"}, {KeyCode::I, "I"}, {KeyCode::J, "J"},
    {KeyCode::K, "K"}, {KeyCode::L, "L"}, {KeyCode::M, "M"}, {KeyCode::N, "N"}, {KeyCode::O, "O"},
    {KeyCode::P, "P"}, {KeyCode::Q, "Q"}, {KeyCode::R, "R"}, {KeyCode::S, "S"}, {KeyCode::T, "T"},
    {KeyCode::U, "U"}, {KeyCode::V, "V"}, {KeyCode::W, "W"}, {KeyCode::X, "X"}, {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"}, {KeyCode::Alpha0, "Alpha0"}, {KeyCode::Alpha1, "Alpha1"}, {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"}, {KeyCode::Alpha4, "Alpha4"}, {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"}, {KeyCode::Alpha7, "Alpha7"}, {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
}};

bool Has(const std::vector<KeyCode>& keys, KeyCode key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

} // namespace

const char* KeyName(KeyCode key) {
    for (const auto& [code, name] : kKeyNames)
        if (code == key) return name;
    return "None";
}

// The match is exact, including case: "escape" gives KeyCode::None.
KeyCode KeyFromName(std::string_view name) {
    for (const auto& [code, text] : kKeyNames)
        if (name == text) return code;
    return KeyCode::None;
}

void InputState::Press(KeyCode key) {
    // A repeated KeyDown for a key already held is ignored, so holding a key counts as one press.
    if (!Has(keysHeld, key)) {
        keysHeld.push_back(key);
        keysDown.push_back(key);
    }
}

void InputState::Release(KeyCode key) {
    if (Has(keysHeld, key)) {
        std::erase(keysHeld, key);
        keysUp.push_back(key);
    }
}

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    pointerDown = pointerUp = false;
    keysDown.clear();
    keysUp.clear();
    // An ended touch stays visible for one frame. It has to go before the next line, which would
    // otherwise turn it back into a resting touch.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : touches) t.phase = TouchPhase::Stationary;

    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputEvent::Type::PointerDown:
            pointerPosition = e.position;
            // A second press without a release between them updates the position but is not a new
            // press.
            if (!pointerHeld) pointerDown = true;
            pointerHeld = true;
            break;
        case InputEvent::Type::PointerMove: pointerPosition = e.position; break;
        case InputEvent::Type::PointerUp:
            if (pointerHeld) pointerUp = true;
            pointerHeld = false;
            break;
        case InputEvent::Type::TouchDown: touches.push_back(Touch{e.finger, e.position, TouchPhase::Began}); break;
        case InputEvent::Type::TouchMove:
            for (Touch& t : touches)
                if (t.fingerId == e.finger) {
                    t.position = e.position;
                    // A touch that moves in its first frame stays Began, so its start is not
                    // hidden from readers.
                    if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
                }
            break;
        case InputEvent::Type::TouchUp:
            // The touch keeps its last known position. One that starts and ends within a frame
            // shows only as Ended.
            for (Touch& t : touches)
                if (t.fingerId == e.finger) t.phase = TouchPhase::Ended;
            break;
        case InputEvent::Type::KeyDown: Press(e.key); break;
        case InputEvent::Type::KeyUp: Release(e.key); break;
        case InputEvent::Type::Focus:
        case InputEvent::Type::Pause:
        case InputEvent::Type::Quit: break;  // application events: the world delivers these
        }
    }
}

} // namespace engine
