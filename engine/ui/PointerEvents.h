#pragma once
// Pointer events and the interfaces UI components implement to receive them.
//
// The UI system (UiSystem.h) finds the topmost raycast target under the primary pointer when it
// goes down and sends each event to the nearest object, from that element up through its
// ancestors, that has an enabled component implementing the event's interface (every such
// component on that object receives it).
#include "engine/math/Math.h"

namespace engine {

/// What a handler learns about the primary pointer.
struct PointerEvent {
    Vec2 position{0};       // screen pixels, bottom-left origin
    Vec2 pressPosition{0};  // where this press went down, screen pixels
    Vec2 delta{0};          // screen pixels moved since the previous event of this press
};

/// Makes an element a candidate for the pointer (images and labels, the joystick's area).
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    /// True while the element should catch the pointer over its rectangle.
    virtual bool IsRaycastTarget() const = 0;
};

/// The primary pointer went down over the element.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// The pointer that went down over the element was released (wherever it is now).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// The pointer went down and came up over the same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// The pointer that went down over the element moved while held (once per frame it moved).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

} // namespace engine
