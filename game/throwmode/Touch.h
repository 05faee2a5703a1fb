#pragma once
// Touch: one finger on the screen as the throw mode reads it, whether the platform reported it or
// the mouse stands in for it (SimulateTouchWithMouse).
#include "engine/math/Math.h"

namespace Sources::Utils::InputWrapper {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
enum class TouchType { Direct, Indirect, Stylus };

struct Touch {
    int fingerId = 0;
    engine::Vec2 position{0};       // screen pixels, bottom-left origin
    engine::Vec2 rawPosition{0};    // screen pixels, as first reported
    engine::Vec2 deltaPosition{0};  // screen pixels moved since the last report
    float deltaTime = 0;            // seconds since the last report
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
    TouchType type = TouchType::Direct;
    float pressure = 0;
    float radius = 0;
};

} // namespace Sources::Utils::InputWrapper
