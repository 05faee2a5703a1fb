/*
 * Relays obstacle contacts from a trigger volume to the runner above it. The runner is looked up
 * once at creation, and each contact after that depends on that stored reference.
 */
#include "game/actors/BeerManObstacleTrigger.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Obstacle.h"

namespace Sources {

void BeerManObstacleTrigger::Reflect(engine::Fields<BeerManObstacleTrigger>& f) { f("_beerMan", &BeerManObstacleTrigger::_beerMan); }

void BeerManObstacleTrigger::OnCreate() {
    _beerMan = GetComponentInParent<BeerMan>();
    if (!_beerMan)
        engine::Log::Error("BeerManObstacleTrigger on '{}': no BeerMan on it or above it; obstacles are ignored",
                           gameObject()->name);
}

void BeerManObstacleTrigger::OnTriggerBegin(engine::Collider* other) {
    // The tag is only a first filter: a tagged collider on which the next line finds no Obstacle
    // is ignored, so the runner always gets a real one.
    if (!_beerMan || !other->CompareTag("Obstacle")) return;
    if (const Obstacle* obstacle = other->GetComponent<Obstacle>()) _beerMan->OnObstacleTrigger(*obstacle);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::BeerManObstacleTrigger, "BeerManObstacleTrigger")
