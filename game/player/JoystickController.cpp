/*
 * Polls the pointer once per frame and relays it as two events, with the axis read from a joystick
 * cached at creation. Without that joystick, press and release are still raised and the axis is
 * passed as 0.
 */
#include "game/player/JoystickController.h"

#include "engine/app/Input.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void JoystickController::OnCreate() {
    _dynamicJoystick = GetComponent<engine::DynamicJoystick>();
    if (!_dynamicJoystick)
        engine::Log::Error("JoystickController on '{}': no DynamicJoystick on the same object; the axis reads 0",
                           gameObject()->name);
}

void JoystickController::Update() {
    if (engine::Input::GetPointer()) OnMouseDown.Raise(_dynamicJoystick ? _dynamicJoystick->Horizontal() : 0.0f);
    if (engine::Input::GetPointerUp()) OnMouseUp.Raise();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::JoystickController, "JoystickController")
