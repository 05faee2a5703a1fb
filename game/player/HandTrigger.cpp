/*
 * Turns contacts of one hand into game events, chosen by the tag of the touched object. What is
 * held is not stored here: HandsController keeps it for both hands, so this code asks it before
 * taking anything and reports to it afterwards. Animator flags are raised here and lowered by
 * delayed callbacks, except "TakeBottle", which the controller lowers at the throw.
 */
#include "game/player/HandTrigger.h"

#include "engine/base/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Obstacle.h"
#include "game/actors/Passerby.h"
#include "game/player/HandsController.h"

namespace Sources {

void HandTrigger::Reflect(engine::Fields<HandTrigger>& f) {
    f("bottle", &HandTrigger::bottle);
    f("safe", &HandTrigger::safe);
    f("isLeft", &HandTrigger::isLeft);
    f("hitAnimationDuration", &HandTrigger::hitAnimationDuration);
    f("_handsController", &HandTrigger::_handsController);
    f("_animator", &HandTrigger::_animator);
}

void HandTrigger::OnCreate() {
    _handsController = gameObject()->GetComponentInParent<HandsController>(true);
    _animator = GetComponent<engine::Animator>();
    if (!_handsController)
        engine::Log::Error("HandTrigger on '{}': no HandsController on it or an ancestor; the hand touches nothing",
                           gameObject()->name);
}

void HandTrigger::OnTriggerBegin(engine::Collider* other) {
    HandsController* controller = _handsController.Get();
    if (!controller || !other) return;
    engine::GameObject* touched = other->gameObject();
    if (touched->CompareTag("Obstacle")) {
        if (Obstacle* obstacle = touched->GetComponentInParent<Obstacle>(true)) OnObstacleHit(*obstacle);
    } else if (touched->CompareTag("BeerMan")) {
        // The controller's state covers both hands, so a bottle in the left hand also stops the
        // right one from robbing a runner.
        if (controller->HasBottle() || controller->HasSafe()) return;
        BeerMan* beerMan = touched->GetComponentInParent<BeerMan>(true);
        // A robbed runner whose bottle is still on its way back has nothing more to give.
        const bool carries = beerMan && beerMan->Bottle() && beerMan->Bottle()->activeSelf();
        if (carries && !beerMan->IsDead()) OnBeerManHit(*beerMan);
    } else if (touched->CompareTag("Policeman")) {
        PulseHit();
        if (auto* animator = touched->GetComponent<engine::Animator>()) animator->SetBool("Dead", true);
        // With the collider off, the same policeman is not hit again by the other hand.
        other->SetEnabled(false);
        if (Passerby* passerby = touched->GetComponent<Passerby>()) passerby->Dead();
    } else if (touched->CompareTag("BossThrowing")) {
        controller->OnGetWeapon(touched->transform());
    }
}

void HandTrigger::OnObstacleHit(Obstacle& obstacle) {
    if (obstacle.IsDestroyable()) {
        _handsController->OnDestroyObstacle();
        PulseHit();
        // The obstacle may be gone before the 0.05 s are over, so the callback holds a Ref and
        // tests it instead of keeping the plain reference.
        engine::Ref<Obstacle> target = &obstacle;
        After(0.05f, [target] {
            if (target) target->Break();
        });
    } else if (!_handsController->HasBottle()) {
        _handsController->ObstacleHit();
    }
}

void HandTrigger::OnBeerManHit(BeerMan& beerMan) {
    // Hiding the runner's bottle also marks him as robbed: OnTriggerBegin tests activeSelf() on
    // it, so another touch while it is hidden takes nothing.
    if (engine::GameObject* carried = beerMan.Bottle()) carried->SetActive(false);
    if (engine::Ref<engine::Animator> runner = beerMan.Animator()) {
        runner->SetBool("Stumble", true);
        // "Stumble" is a pulse: it stays up until the next frame, long enough to start the
        // reaction without holding it.
        NextFrame([runner] {
            if (runner) runner->SetBool("Stumble", false);
        });
    }
    if (bottle) bottle->SetActive(true);
    if (_animator) _animator->SetBool("TakeBottle", true);
    // The controller receives the prop in the hand, not the runner's own bottle. It later hides
    // this prop and throws a copy of a template from the prop's position.
    _handsController->BeerManHit(isLeft, bottle.Get(), &beerMan);
}

void HandTrigger::GetSafe() {
    // A hand already holding something does not take the safe: the throw would leave the second
    // object behind, still counted as held, and no runner could be robbed again.
    if (!_handsController || _handsController->HasBottle() || _handsController->HasSafe()) return;
    _handsController->OnGetSafe(isLeft, safe.Get());
    if (safe) safe->SetActive(true);
}

void HandTrigger::PulseHit() {
    if (!_animator) return;
    _animator->SetBool("Hit", true);
    engine::Ref<engine::Animator> animator = _animator;
    // The callback captures its own Ref to the animator, so it can lower the flag without reading
    // this component.
    After(hitAnimationDuration, [animator] {
        if (animator) animator->SetBool("Hit", false);
    });
}

} // namespace Sources

ENGINE_COMPONENT(Sources::HandTrigger, "HandTrigger")
