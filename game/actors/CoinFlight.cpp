/*
 * Draws the arc of a flying coin by offsetting its model from a stored rest position. Progress is
 * not timed but measured from the distance still left to Money's target, so the arc keeps in step
 * at whatever speed the coin flies.
 */
#include "game/actors/CoinFlight.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "game/actors/Money.h"
#include "game/feedback/CameraShake.h"
#include "game/util/ProceduralAnimMove.h"

namespace Sources {

void CoinFlight::Reflect(engine::Fields<CoinFlight>& f) {
    f("model", &CoinFlight::model)
     ("arcHeight", &CoinFlight::arcHeight)
     ("bob", &CoinFlight::bob);
}

void CoinFlight::Start() {
    _money = GetComponent<Money>();
    _view = gameObject()->world().FindFirst<CameraShake>();
    if (!_money || !model)
        engine::Log::Error("CoinFlight on '{}': needs a Money on its object and a model; the coin flies flat",
                           gameObject()->name);
    if (model) _rest = model->localPosition();
}

void CoinFlight::PostUpdate() {
    if (!_money || !model || !_money->IsActive()) return;
    const float left = glm::length(_money->Target() - transform()->position());
    // A length of 0 marks a flight not yet seen, so this runs on its first frame and fixes the
    // distance that progress is measured against.
    if (_flightLength <= 0) {
        _flightLength = left;
        if (bob) bob->SetEnabled(false);
    }
    // With a flight of 10 units and 4 left, covered is 0.6. A length still at 0 counts as arrived,
    // which avoids dividing by zero.
    const float covered = _flightLength > 0 ? std::clamp(1.0f - left / _flightLength, 0.0f, 1.0f) : 1.0f;
    const engine::Vec3 drift = _view ? transform()->InverseTransformDirection(_view->WorldLean()) * covered : engine::Vec3(0);
    // The factor 4c(1-c) peaks at 1 half way: with arcHeight 2.5, a quarter of the way gives a
    // lift of 1.875. Starting from the rest position each frame keeps the offsets from adding up.
    model->SetLocalPosition(_rest + engine::Vec3(0, arcHeight * 4 * covered * (1 - covered), 0) + drift);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::CoinFlight, "CoinFlight")
