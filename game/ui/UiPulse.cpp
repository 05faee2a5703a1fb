/*
 * Drives the object's scale from a cosine of the real time since it was enabled.
 */
#include "game/ui/UiPulse.h"

#include <cmath>

#include "engine/app/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Math.h"

namespace Sources::UI {

void UiPulse::Reflect(engine::Fields<UiPulse>& f) {
    f("_amplitude", &UiPulse::_amplitude);
    f("_rate", &UiPulse::_rate);
}

void UiPulse::OnEnable() {
    _elapsed = 0;
    // Disabling may have left the scale in mid-swell.
    transform()->SetLocalScale(engine::Vec3(1));
}

void UiPulse::PostUpdate() {
    _elapsed += engine::Time::unscaledDeltaTime();
    // Runs from 0 to 1 and back: at rate 1.2 a cycle lasts about 0.83 seconds, and with amplitude
    // 0.08 the scale peaks at 1.08 halfway.
    const float swell = 0.5f - 0.5f * std::cos(2 * glm::pi<float>() * _rate * _elapsed);
    const float scale = 1 + _amplitude * swell;
    transform()->SetLocalScale(engine::Vec3(scale, scale, 1));
}

} // namespace Sources::UI

ENGINE_COMPONENT(Sources::UI::UiPulse, "UiPulse")
