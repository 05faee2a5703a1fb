/*
 * Derives a touch from the pointer's state and its movement since the previous read. FakeTouch
 * refreshes through update, which works out the phase, builds the touch and keeps it for further
 * reads at the same game time.
 */
#include "game/throwmode/SimulateTouchWithMouse.h"

#include <glm/geometric.hpp>

#include "engine/app/Input.h"
#include "engine/app/Time.h"

namespace Sources::Utils::InputWrapper {

std::unique_ptr<SimulateTouchWithMouse> SimulateTouchWithMouse::_instance;

SimulateTouchWithMouse& SimulateTouchWithMouse::Instance() {
    if (!_instance) _instance = std::make_unique<SimulateTouchWithMouse>();
    return *_instance;
}

void SimulateTouchWithMouse::ResetStatics() { _instance.reset(); }

std::optional<Touch> SimulateTouchWithMouse::FakeTouch() {
    update();
    return fakeTouch;
}

void SimulateTouchWithMouse::update() {
    const float now = engine::Time::time();
    // A second read in the same frame must not recompute: the delta would then be zero and a Moved
    // touch would turn Stationary.
    if (now == lastUpdateTime) return;
    lastUpdateTime = now;
    const engine::Vec2 pointer = engine::Input::pointerPosition();
    const engine::Vec3 p{pointer.x, pointer.y, 0};
    const engine::Vec3 delta = p - prevMousePos;
    prevMousePos = p;
    fakeTouch = createTouch(getPhase(delta), delta);
}

std::optional<TouchPhase> SimulateTouchWithMouse::getPhase(engine::Vec3 delta) const {
    // The press is tested before the hold, so a frame in which both are true still begins the
    // touch.
    if (engine::Input::GetPointerDown()) return TouchPhase::Began;
    // The squared length is compared, so 0.01 stands for 0.1 pixel.
    if (engine::Input::GetPointer()) return glm::dot(delta, delta) < 0.01f ? TouchPhase::Stationary : TouchPhase::Moved;
    if (engine::Input::GetPointerUp()) return TouchPhase::Ended;
    return std::nullopt;
}

std::optional<Touch> SimulateTouchWithMouse::createTouch(std::optional<TouchPhase> phase, engine::Vec3 delta) const {
    if (!phase) return std::nullopt;
    Touch touch;
    touch.phase = *phase;
    touch.type = TouchType::Indirect;
    // update has already stored the current pointer position in prevMousePos, so this is where the
    // pointer is now.
    touch.position = touch.rawPosition = {prevMousePos.x, prevMousePos.y};
    touch.fingerId = 0;
    touch.tapCount = 1;
    touch.deltaTime = engine::Time::deltaTime();
    touch.deltaPosition = {delta.x, delta.y};
    return touch;
}

} // namespace Sources::Utils::InputWrapper
