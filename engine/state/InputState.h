#pragma once
// InputState: this frame's pointer, touch and key state. A backend queues InputEvents between frames;
// the world applies them at the input step of the next frame. The primary pointer is the left mouse
// button or the first touch. Positions are screen pixels with (0, 0) at the bottom-left corner.
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace engine {

enum class KeyCode {
    None, LeftArrow, RightArrow, UpArrow, DownArrow, Escape, Space, Return, BackQuote, Tab, Backspace,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};
/// The key's name as scripts and logs spell it ("RightArrow", "Escape", "A").
const char* KeyName(KeyCode key);
/// The key for a name, or KeyCode::None.
KeyCode KeyFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended };
struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    TouchPhase phase = TouchPhase::Began;
};

/// One thing a backend saw happen between frames.
struct InputEvent {
    enum class Type { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Focus, Pause, Quit };
    Type type = Type::PointerMove;
    Vec2 position{0};       // pointer and touch events
    int finger = 0;         // touch events
    KeyCode key = KeyCode::None;
    bool flag = false;      // Focus: has focus; Pause: paused
};

/// The input state of the current frame; rebuilt from the queued events at the input step.
class InputState {
public:
    /// Turns queued events into this frame's state (pressed / released this frame, held).
    void BeginFrame(const std::vector<InputEvent>& events);

    bool pointerDown = false;   // pressed this frame
    bool pointerHeld = false;   // down at the end of the input step
    bool pointerUp = false;     // released this frame
    Vec2 pointerPosition{0};
    std::vector<Touch> touches;
    std::vector<KeyCode> keysDown;  // pressed this frame
    std::vector<KeyCode> keysHeld;
    std::vector<KeyCode> keysUp;    // released this frame
    bool touchSupported = false;

private:
    void Press(KeyCode key);
    void Release(KeyCode key);
};

} // namespace engine
