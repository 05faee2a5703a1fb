/*
 * Places coins, flies them and books their value. A coin keeps no total of its own: the running
 * score lives in Prefs, and each arrival reads it, adds to it and writes it back. The screen label
 * and the money target are optional listeners, so a coin counts without them.
 */
#include "game/actors/Money.h"

#include <glm/geometric.hpp>

#include "engine/app/Random.h"
#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/app/Prefs.h"
#include "game/actors/MoneyTarget.h"
#include "game/app/Game.h"
#include "game/ui/ScreenGame.h"

namespace Sources {

namespace {
constexpr const char* PREF_SCORE = "pref_score";
constexpr float COLLECT_DISTANCE = 0.5f;
} // namespace

void Money::Reflect(engine::Fields<Money>& f) {
    f("_target", &Money::_target)
     ("_speed", &Money::_speed)
     ("_isActive", &Money::_isActive)
     ("_screenGame", &Money::_screenGame);
}

Money* Money::Scatter(engine::ObjectWorld& world, const engine::GameObject* moneyTemplate, engine::Vec3 center,
                     float noiseRate) {
    if (!moneyTemplate) return nullptr;
    const engine::Vec3 r = engine::Random::insideUnitSphere();
    // Only x and z of the random point are used: with noiseRate 3, an r.x of 0.5 shifts the coin
    // by 1.5 units.
    const engine::Vec3 place(center.x + r.x * noiseRate, center.y, center.z + r.z * noiseRate);
    // Placed as it is made, so that what swings it while it waits swings it where it lies.
    engine::GameObject* coin = world.Instantiate(moneyTemplate, place, moneyTemplate->transform()->localRotation());
    return coin->GetComponent<Money>();
}

void Money::StartMove(engine::Vec3 target, float speed, UI::ScreenGame* screenGame) {
    _target = target;
    _speed = speed;
    _screenGame = screenGame;
    _isActive = true;
}

void Money::Update() {
    if (!_isActive) return;
    engine::Transform* t = transform();
    const engine::Vec3 position = t->position();
    const engine::Vec3 toTarget = _target - position;
    const float distance = glm::length(toTarget);
    if (distance < COLLECT_DISTANCE) {
        gameObject()->SetActive(false);
        UpdateScores();
        return;
    }
    const float step = _speed * engine::Time::deltaTime();
    // Landing exactly on the target prevents overshooting: at speed 100 a frame of 0.05 seconds
    // allows 5 units, so a coin with 3 left stops at the target, while one with 20 left goes a
    // quarter of the way. The distance is at least COLLECT_DISTANCE here, so the division is never
    // by zero.
    t->SetPosition(step >= distance ? _target : position + toTarget * (step / distance));
}

void Money::UpdateScores() {
    // Reading the stored total afresh lets several coins arriving in one frame each add their
    // share.
    const int score = engine::Prefs::GetInt(PREF_SCORE, 0) + Game::Config().MoneyScore();
    if (_screenGame && _screenGame->TxtScore()) _screenGame->TxtScore()->text = std::to_string(score);
    engine::Prefs::SetInt(PREF_SCORE, score);
    // Told last, so the calls it makes already find the new total stored.
    if (MoneyTarget* target = gameObject()->world().FindFirst<MoneyTarget>()) target->CoinArrived();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Money, "Money")
