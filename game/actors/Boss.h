#pragma once
// Boss: the enemy of a boss level. The road generator starts the fight (Init) and shows his health
// bar, which then floats over him on the screen. Every weapon that reaches him deals damage
// (SetDamage) with a hit burst, and the bar shows the health left. When his health runs out his
// model vanishes in a burst, the bar is hidden, `moneyCount` coins scatter around him and fly one
// after another to `moneyTarget`, and the win is reported at once. A hit after the defeat does
// nothing: no burst, no coins, no second win.
//
// A hit also raises the trigger "Hit" on the active animators of his model, so that the designer
// can give him a visible reaction.
#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"

namespace Sources::UI {
class ScreenGame;
}

namespace Sources {

class LevelController;

class Boss : public engine::Component {
public:
    /// Told of the win.
    engine::Ref<LevelController> levelController;
    /// Health at the start; with damage 1 per weapon, the number of hits needed.
    float maxHealth = 0;
    /// The boss's body, hidden at the defeat.
    engine::Ref<engine::GameObject> model;
    /// Coins released at the defeat.
    int moneyCount = 10;
    /// One coin (a template carrying Money).
    engine::Ref<engine::GameObject> moneyTemplate;
    /// Scatter radius of the coins around the boss, across the ground (units).
    float noiseRate = 3;
    /// Where the boss's coins fly to.
    engine::Ref<engine::Transform> moneyTarget;
    /// Speed of the boss's coins, units per second.
    float moneySpeed = 100;
    /// The health bar; value in [0, 1]. Required.
    engine::Ref<engine::Slider> healthSlider;
    /// The canvas that holds the health bar.
    engine::Ref<engine::Canvas> canvas;
    /// Added to the bar's canvas position (x and y are used), canvas units.
    engine::Vec3 sliderOffset{0};
    /// Shown at every hit.
    engine::Ref<engine::ParticleEffect> hitParticleSystem;
    /// Shown at the defeat.
    engine::Ref<engine::ParticleEffect> destroyParticleSystem;

    static void Reflect(engine::Fields<Boss>& f);

    /// The health bar (nullptr when the boss was loaded without one, or it is gone).
    engine::Slider* HealthSlider() const { return healthSlider.Get(); }
    /// Starts the fight: full health, and the health bar follows the boss.
    void Init();
    /// A weapon arrived: burst, health down by damage; at or below 0 the defeat.
    void SetDamage(float damage);
    /// Remaining health.
    float CurrentHealth() const { return _currentHealth; }

    /// Keeps the health bar over the boss while the fight is on.
    void Update() override;

private:
    void SpawnMoney();

    engine::Ref<UI::ScreenGame> _screenGame;
    float _currentHealth = 0;
    bool _isUpdateSliderPosition = false;
};

} // namespace Sources
