#pragma once
// Input: the current world's input state (engine/state/InputState.h), as game code reads it.
#include "engine/state/InputState.h"

namespace engine {

class Input {
public:
    /// The primary pointer went down this frame.
    static bool GetPointerDown();
    /// The primary pointer is down.
    static bool GetPointer();
    /// The primary pointer went up this frame.
    static bool GetPointerUp();
    /// The primary pointer's position in screen pixels (bottom-left origin).
    static Vec2 pointerPosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool touchSupported();
};

} // namespace engine
