#pragma once
// Boss: the enemy of a boss level. So far it holds what the road generator uses: Init() at the
// start of a boss level and the health bar it shows. Damage, the bar following him on the screen
// and the coins at his defeat come with the actors.
#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/ui/Slider.h"

namespace Sources {

class Boss : public engine::Component {
public:
    /// Health at the start; with damage 1 per weapon, the number of hits needed.
    float maxHealth = 0;
    /// The health bar; value in [0, 1]. Required.
    engine::Ref<engine::Slider> healthSlider;

    static void Reflect(engine::Fields<Boss>& f);

    /// The health bar (nullptr when the boss was loaded without one, or it is gone).
    engine::Slider* HealthSlider() const { return healthSlider.Get(); }
    /// Starts the fight: full health, and the health bar follows the boss.
    void Init();
    /// Remaining health.
    float CurrentHealth() const { return _currentHealth; }

private:
    float _currentHealth = 0;
    bool _isUpdateSliderPosition = false;
};

} // namespace Sources
