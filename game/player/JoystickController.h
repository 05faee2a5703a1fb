#pragma once
// JoystickController: turns the player's touch into the two signals that steer the hands. While the
// primary pointer is held it raises OnMouseDown every frame with the joystick's horizontal axis in
// [-1, 1] (snapped to -1, 0 or 1 when the joystick snaps its x axis); in the frame the pointer is
// released it raises OnMouseUp. It sits on the same object as the DynamicJoystick.
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/ui/DynamicJoystick.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class JoystickController : public engine::Component, public ISceneReference {
public:
    /// Raised every frame while the primary pointer is held, with the horizontal axis.
    engine::Event<float> OnMouseDown;
    /// Raised in the frame the primary pointer is released.
    engine::Event<> OnMouseUp;

    /// Looks up the joystick on the same object (an error is logged when there is none).
    void OnCreate() override;
    /// Raises OnMouseDown while held, then OnMouseUp on release.
    void Update() override;

private:
    engine::Ref<engine::DynamicJoystick> _dynamicJoystick;
};

} // namespace Sources
