/*
 * Runs a boss fight from full health to the payout. The remaining health doubles as the state of
 * the fight: it is 0 by default, and hits at 0 or below are ignored, so Init has to come before
 * the first SetDamage. Each hit lowers the health and redraws the bar, and the hit that uses it up
 * goes on to SpawnMoney, which hands the coins to timers and reports the win without waiting for
 * them.
 */
#include "game/actors/Boss.h"

#include "engine/anim/Animator.h"
#include "engine/app/Random.h"
#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/Money.h"
#include "game/app/Game.h"
#include "game/feedback/NearCameraBurst.h"
#include "game/level/LevelController.h"
#include "game/ui/ScreenGame.h"
#include "game/util/CanvasPositioningExtensions.h"

namespace Sources {

void Boss::Reflect(engine::Fields<Boss>& f) {
    f("levelController", &Boss::levelController);
    f("maxHealth", &Boss::maxHealth);
    f("model", &Boss::model);
    f("moneyCount", &Boss::moneyCount);
    f("moneyTemplate", &Boss::moneyTemplate);
    f("noiseRate", &Boss::noiseRate);
    f("moneyTarget", &Boss::moneyTarget);
    f("moneySpeed", &Boss::moneySpeed);
    f.Required("healthSlider", &Boss::healthSlider);
    f("canvas", &Boss::canvas);
    f("sliderOffset", &Boss::sliderOffset);
    f("hitParticleSystem", &Boss::hitParticleSystem);
    f("destroyParticleSystem", &Boss::destroyParticleSystem);
    f("_screenGame", &Boss::_screenGame);
    f("_currentHealth", &Boss::_currentHealth);
    f("_isUpdateSliderPosition", &Boss::_isUpdateSliderPosition);
}

void Boss::Init() {
    _currentHealth = maxHealth;
    _isUpdateSliderPosition = true;
}

void Boss::Update() {
    // The flag keeps the bar where it was placed until Init has run; without a canvas or a bar
    // there is nothing to move.
    if (!_isUpdateSliderPosition || !canvas || !healthSlider) return;
    const engine::Vec3 p = ::Game::Utils::CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, transform()->position());
    if (auto* rect = healthSlider->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = engine::Vec2(p.x + sliderOffset.x, p.y + sliderOffset.y);
}

void Boss::SetDamage(float damage) {
    // Makes the defeat a single event: once the health is used up, later hits return here and
    // cannot reach SpawnMoney again.
    if (_currentHealth <= 0) return;
    if (hitParticleSystem) NearCameraBurst::Play(*hitParticleSystem);
    if (model)
        for (engine::Animator* animator : model->GetComponentsInChildren<engine::Animator>()) animator->SetTrigger("Hit");
    _currentHealth -= damage;
    if (_currentHealth <= 0) {
        SpawnMoney();
        if (healthSlider) healthSlider->gameObject()->SetActive(false);
    } else if (healthSlider) {
        // The bar takes a fraction, not points: with maxHealth 5, two hits of 1 leave 3, so it
        // shows 0.6.
        healthSlider->SetValue(_currentHealth / maxHealth);
    }
}

void Boss::SpawnMoney() {
    if (model) model->SetActive(false);
    if (destroyParticleSystem) NearCameraBurst::Play(*destroyParticleSystem);
    engine::ObjectWorld& world = gameObject()->world();
    const engine::Vec3 center = transform()->position();
    const float delay = Game::Config().BossCollectMoneyDelay();
    for (int i = 0; i < moneyCount; ++i) {
        engine::Ref<Money> coin = Money::Scatter(world, moneyTemplate.Get(), center, noiseRate);
        // Each coin draws its own wait, so they leave spread out: with a configured delay of 1
        // they start between 1 and 1.75 seconds. The coin is captured as a Ref and tested when the
        // timer fires, because Scatter may have returned nullptr.
        After(engine::Random::Range(delay, delay + 0.75f), [this, coin] {
            _screenGame = gameObject()->world().FindFirst<UI::ScreenGame>();
            if (coin && moneyTarget) coin->StartMove(moneyTarget->position(), moneySpeed, _screenGame.Get());
        });
    }
    if (levelController) levelController->OnWin(true);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Boss, "Boss")
