#pragma once
// CoinFlight: the look of a coin on its way to the score counter. Money moves the coin straight at
// its target; this lifts the coin's model above that line in an arc, 0 where the flight starts and
// where it ends and `arcHeight` units half way (by distance covered), so that the coins leap to the
// counter instead of sliding. Only the model moves: the coin itself, and when it arrives, are
// Money's. While the coin waits, `bob` (a ProceduralAnimMove on the model) may swing it; the flight
// stops that swing at its start. While the view leans in (the live CameraShake's lean: the win
// moving the view towards the player) the counter is drawn moved with it, so the model drifts by
// the lean in step with the way covered and lands where the counter is drawn. Runs after every
// Update, once Money has moved the coin.
//
// Designer fields: model (the transform lifted; its rest position is taken before the first frame);
// arcHeight [2.5] units; bob [none].
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class CameraShake;
class Money;
class ProceduralAnimMove;

class CoinFlight : public engine::Component {
public:
    engine::Ref<engine::Transform> model;
    float arcHeight = 2.5f;
    engine::Ref<ProceduralAnimMove> bob;

    static void Reflect(engine::Fields<CoinFlight>& f);

    /// Finds the coin's Money and the view's shake, and takes the model's rest position.
    void Start() override;
    /// Lifts the model by how far the flight has come.
    void PostUpdate() override;

private:
    engine::Ref<Money> _money;
    engine::Ref<CameraShake> _view;
    engine::Vec3 _rest{0};
    float _flightLength = 0;  // distance to the target when the flight was first seen; 0 before
};

} // namespace Sources
