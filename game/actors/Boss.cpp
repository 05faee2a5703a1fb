#include "game/actors/Boss.h"

#include "engine/data/ComponentRegistry.h"

namespace Sources {

void Boss::Reflect(engine::Fields<Boss>& f) {
    f("maxHealth", &Boss::maxHealth)("healthSlider", &Boss::healthSlider)("_currentHealth", &Boss::_currentHealth)(
        "_isUpdateSliderPosition", &Boss::_isUpdateSliderPosition);
}

void Boss::Init() {
    _currentHealth = maxHealth;
    _isUpdateSliderPosition = true;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Boss, "Boss")
