#pragma once
// DynamicJoystick: an on-screen joystick that appears where the pointer goes down inside its area.
//
// The joystick's own rectangle is the area that catches the pointer (usually the whole screen). When
// the primary pointer goes down on it, the base (`background`) is shown and centred there; while
// held, the `handle` follows the pointer, kept within handleRange × the base's radius (half its
// width and height) of the centre; on release the base is hidden and the axes read 0.
//
// The axes are the pointer's offset from the centre over that range, measured in canvas units (so
// the same at every screen size): the input vector's length is capped at 1, and a length at or
// below deadZone reads 0. axisOptions keeps one axis only. With snapping, an axis reads -1, 0 or 1:
// with one axis, by the sign; with both, by which of eight 45° sectors around the centre the input
// points into (within 22.5° of straight up or down the horizontal axis reads 0, within 22.5° of
// straight left or right the vertical one does).
//
// Designer fields (defaults in brackets): handleRange [1]; deadZone [0]; axisOptions [Both]
// ("Both", "Horizontal", "Vertical"); snapX [false]; snapY [false]; background [none] and handle
// [none]: RectTransforms, the handle usually a child of the base anchored at its centre.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

template <class C>
class Fields;
class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };

template <class E>
struct EnumNames;
inline constexpr const char* kAxisOptionsNames[] = {"Both", "Horizontal", "Vertical"};
/// The names data files use for the values.
template <>
struct EnumNames<AxisOptions> {
    static inline const char* const* names = kAxisOptionsNames;
    static constexpr int count = 3;
};

class DynamicJoystick : public Component,
                        public IRaycastTarget,
                        public IPointerDownHandler,
                        public IDragHandler,
                        public IPointerUpHandler {
public:
    float handleRange = 1;
    float deadZone = 0;
    AxisOptions axisOptions = AxisOptions::Both;
    bool snapX = false;
    bool snapY = false;
    Ref<RectTransform> background;
    Ref<RectTransform> handle;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<DynamicJoystick>& f);

    /// The horizontal axis in [-1, 1] (snapped when snapX).
    float Horizontal() const;
    /// The vertical axis in [-1, 1] (snapped when snapY).
    float Vertical() const;
    /// (Horizontal(), Vertical()).
    Vec2 Direction() const;
    /// True from the press on the joystick until its release.
    bool IsHeld() const { return _held; }
    /// Where the current (or last) press went down, in the joystick's own space (canvas units,
    /// relative to its pivot).
    Vec2 BaseCenter() const { return _baseCenter; }

    /// The joystick catches the pointer anywhere over its rectangle.
    bool IsRaycastTarget() const override { return true; }
    /// Centres the base at the pointer and shows it.
    void OnPointerDown(const PointerEvent& event) override;
    /// Moves the handle and the axes after the pointer.
    void OnDrag(const PointerEvent& event) override;
    /// Hides the base; the axes go back to 0.
    void OnPointerUp(const PointerEvent& event) override;

    /// Gives the object a RectTransform if it has none.
    void OnCreate() override;
    /// Hides the base; logs an error when there is none (the axes then stay at 0).
    void Start() override;
    /// Lets go of a press in progress.
    void OnDisable() override;

private:
    void Follow(Vec2 screen);
    void Release();
    /// The handle's reach from the centre along each axis (canvas units).
    Vec2 Range() const;
    float Snap(float value, bool horizontal) const;

    Vec2 _input{0};
    Vec2 _baseCenter{0};
    bool _held = false;
};

} // namespace engine
