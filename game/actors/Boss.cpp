#include "game/actors/Boss.h"

#include "engine/data/ComponentRegistry.h"

namespace Sources {

void Boss::Reflect(engine::Fields<Boss>& f) {
    f("maxHealth", &Boss::maxHealth);
    f.Required("healthSlider", &Boss::healthSlider);
    f("_currentHealth", &Boss::_currentHealth);
    f("_isUpdateSliderPosition", &Boss::_isUpdateSliderPosition);
}

void Boss::Init() {
    _currentHealth = maxHealth;
    _isUpdateSliderPosition = true;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Boss, "Boss")
