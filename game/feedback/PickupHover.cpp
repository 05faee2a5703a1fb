/*
 * Poses the model from its stored rest pose and a running clock, never from the last frame's pose,
 * so no error builds up. Start must run first; until then Update does nothing.
 */
#include "game/feedback/PickupHover.h"

#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/app/Time.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void PickupHover::Reflect(engine::Fields<PickupHover>& f) {
    f.Required("model", &PickupHover::model);
    f("height", &PickupHover::height)
     ("period", &PickupHover::period)
     ("spin", &PickupHover::spin);
}

void PickupHover::Start() {
    _restPosition = model->localPosition();
    _restRotation = model->localRotation();
    _placedOn = transform()->parent();
    _hovering = true;
}

void PickupHover::Update() {
    if (!_hovering) return;
    // Hovering ends for good here, as only Start sets it again.
    if (transform()->parent() != _placedOn.Get()) {
        _hovering = false;
        model->SetLocalPosition(_restPosition);
        model->SetLocalRotation(_restRotation);
        return;
    }
    _clock += engine::Time::deltaTime();
    // Runs from 0 to 1 and back: with a period of 1.2, 0.3 s gives 0.5 and 0.6 s gives 1. Without
    // a positive period the model only spins.
    const float rise = period > 0 ? (1 - std::cos(2 * std::numbers::pi_v<float> * _clock / period)) / 2 : 0.0f;
    model->SetLocalPosition(_restPosition + engine::Vec3(0, height * rise, 0));
    model->SetLocalRotation(_restRotation * glm::angleAxis(glm::radians(spin * _clock), engine::Vec3(0, 1, 0)));
}

} // namespace Sources

ENGINE_COMPONENT(Sources::PickupHover, "PickupHover")
