#pragma once
// ScreenAnchor: before its first frame, moves its object once onto the chosen edges of the
// ScreenRectangle: x to xMin (Left) or xMax (Right), y to yMax (Top) or yMin (Bottom). None keeps
// that coordinate; z is always kept.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Sources {

class ScreenAnchor : public engine::Component {
public:
    enum class AnchorHorizontal { None, Left, Right };
    enum class AnchorVertical { None, Top, Bottom };

    static void Reflect(engine::Fields<ScreenAnchor>& f) {
        f("_horizontal", &ScreenAnchor::_horizontal);
        f("_vertical", &ScreenAnchor::_vertical);
    }

    void Start() override;

private:
    AnchorHorizontal _horizontal = AnchorHorizontal::None;
    AnchorVertical _vertical = AnchorVertical::None;
};

} // namespace Sources

namespace engine {
inline constexpr const char* kAnchorHorizontalNames[] = {"None", "Left", "Right"};
inline constexpr const char* kAnchorVerticalNames[] = {"None", "Top", "Bottom"};
template <>
struct EnumNames<Sources::ScreenAnchor::AnchorHorizontal> {
    static inline const char* const* names = kAnchorHorizontalNames;
    static constexpr int count = 3;
};
template <>
struct EnumNames<Sources::ScreenAnchor::AnchorVertical> {
    static inline const char* const* names = kAnchorVerticalNames;
    static constexpr int count = 3;
};
} // namespace engine
