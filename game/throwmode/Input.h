#pragma once
// Input: the platform's input as the throw mode reads it. Everything passes straight to the
// platform, except the touches where the device reports no touch screen: then the primary pointer
// stands in for one finger (SimulateTouchWithMouse). Buttons are keys by their names ("Space",
// "A"); a name that is no key is never pressed. Mouse button 0 is the primary pointer; there are
// no others.
#include <optional>
#include <string_view>
#include <vector>

#include "game/throwmode/Touch.h"

namespace Sources::Utils::InputWrapper {

class Input {
public:
    /// True when the device reports a touch screen.
    static bool touchSupported();
    /// The touch the pointer makes now, if any.
    static std::optional<Touch> fakeTouch();

    static bool GetButton(std::string_view buttonName);
    static bool GetButtonDown(std::string_view buttonName);
    static bool GetButtonUp(std::string_view buttonName);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    /// Fingers on the screen (0 or 1 for the pointer's touch).
    static int touchCount();
    /// A finger by index; the pointer's touch whatever the index (call only while touchCount() > 0).
    static Touch GetTouch(int index);
    /// Every finger on the screen.
    static std::vector<Touch> touches();
};

} // namespace Sources::Utils::InputWrapper
