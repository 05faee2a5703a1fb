#pragma once
// BeerManObstacleTrigger: a trigger volume on a runner or below him. An object tagged "Obstacle"
// entering it makes the runner jump over it or step around it.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Sources {

class BeerMan;

class BeerManObstacleTrigger : public engine::Component {
public:
    static void Reflect(engine::Fields<BeerManObstacleTrigger>& f);

    /// Finds the runner on its own object or the nearest ancestor.
    void OnCreate() override;
    /// An "Obstacle" collider entering the volume goes to the runner with its Obstacle.
    void OnTriggerBegin(engine::Collider* other) override;

private:
    engine::Ref<BeerMan> _beerMan;
};

} // namespace Sources
