#pragma once
// Money: one coin. It waits where it was placed until StartMove, then flies straight to its target
// at its speed (game time). Within 0.5 units of the target it is collected: it deactivates itself,
// adds `moneyScore` to the stored score "pref_score", writes the new total into the in-game
// screen's score label and tells the money target (MoneyTarget::CoinArrived). The arrival test
// comes before the move, so a coin that reaches its target in one frame is counted in the next.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/Reflection.h"

namespace Sources::UI {
class ScreenGame;
}

namespace Sources {

class Money : public engine::Component {
public:
    static void Reflect(engine::Fields<Money>& f);

    /// A new coin of moneyTemplate, unparented, at center shifted across the ground by a random point
    /// of the unit sphere times noiseRate (its height is center's). nullptr when the template is
    /// missing or carries no Money.
    static Money* Scatter(engine::ObjectWorld& world, const engine::GameObject* moneyTemplate, engine::Vec3 center,
                          float noiseRate);

    /// Starts the flight to a world position at speed units per second; screenGame gets the score.
    void StartMove(engine::Vec3 target, float speed, UI::ScreenGame* screenGame);
    /// True while flying.
    bool IsActive() const { return _isActive; }
    /// The world position it flies to.
    engine::Vec3 Target() const { return _target; }

    /// Collects the coin at its target, or moves it closer.
    void Update() override;

private:
    void UpdateScores();

    engine::Vec3 _target{0};
    float _speed = 0;
    bool _isActive = false;
    engine::Ref<UI::ScreenGame> _screenGame;
};

} // namespace Sources
