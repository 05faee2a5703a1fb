#pragma once
// JoystickView: keeps the drawn joystick off the player's body. While the joystick is held, its
// base (and the knob on it) stands where the finger went down unless it would cover the body as
// the main camera shows it (the box from `_bodyMin` to `_bodyMax` in `_body`'s space, plus
// `_margin` canvas units): then it is drawn just below the body or, where that would leave the
// bottom `_edge` share of the screen, just beside it on the finger's side. Only the drawing moves:
// the joystick's axes are still measured from where the finger went down.
//
// Designer fields (defaults in brackets): _joystick [required] the DynamicJoystick; _body
// [required]; _bodyMin [(-2, -4.4, -1)] and _bodyMax [(2, 2, 1)] in the body's space; _margin [24]
// canvas units; _edge [0.05]. The base is a child of the joystick's object.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/math/Math.h"
#include "engine/ui/DynamicJoystick.h"

namespace Sources {

class JoystickView : public engine::Component {
public:
    static void Reflect(engine::Fields<JoystickView>& f);

    /// Moves the base off the body, after the frame's input and movement.
    void PostUpdate() override;

private:
    /// The body's box as the main camera shows it, in the base's parent's space; false without a
    /// main camera or with the body behind it.
    bool BodyArea(const engine::RectTransform& holder, engine::Vec2& least, engine::Vec2& most) const;

    engine::Ref<engine::DynamicJoystick> _joystick;
    engine::Ref<engine::Transform> _body;
    engine::Vec3 _bodyMin{-2, -4.4f, -1};
    engine::Vec3 _bodyMax{2, 2, 1};
    float _margin = 24;
    float _edge = 0.05f;
};

} // namespace Sources
