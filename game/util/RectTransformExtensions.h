#pragma once
// RectTransformExtensions: set one edge of a UI rectangle as an inset inward from its anchored edge
// (canvas units), leaving the other edges where they are.
namespace engine {
class RectTransform;
}

namespace Sources {

class RectTransformExtensions {
public:
    /// The left edge `left` units right of the left anchor.
    static void SetLeft(engine::RectTransform* rt, float left);
    /// The right edge `right` units left of the right anchor.
    static void SetRight(engine::RectTransform* rt, float right);
    /// The top edge `top` units below the top anchor.
    static void SetTop(engine::RectTransform* rt, float top);
    /// The bottom edge `bottom` units above the bottom anchor.
    static void SetBottom(engine::RectTransform* rt, float bottom);
};

} // namespace Sources
