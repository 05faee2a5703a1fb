#pragma once
// ThrowerMan: the thrower. A throw plays the animator trigger "Throw" and, _delayBeforeDetachItem
// seconds of game time later, announces the release; a throw asked for while one is under way is
// ignored.
#include "engine/anim/Animator.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class ThrowerMan : public engine::Component, public ISceneReference {
public:
    /// Raised at the release of each throw.
    engine::Event<> OnObjectThrowEvent;

    static void Reflect(engine::Fields<ThrowerMan>& f) {
        f("_rHandContainer", &ThrowerMan::_rHandContainer);
        f("_delayBeforeDetachItem", &ThrowerMan::_delayBeforeDetachItem);
    }

    /// Where the thrown item is held.
    engine::Transform* RHandContainer() const { return _rHandContainer.Get(); }
    /// True from the start of a throw to its release.
    bool WasBusy() const { return _wasBusy; }

    /// Finds the animator on the same object.
    void OnCreate() override;
    /// Forgets a throw under way.
    void OnDisable() override;

    /// Starts a throw, unless one is under way.
    void PlayAnimationThrowAnObject();
    /// Cancels a throw under way, putting the animator back at its first state.
    void ResetBehaviour();

private:
    engine::Routine Throw();

    engine::Ref<engine::Transform> _rHandContainer;
    float _delayBeforeDetachItem = 1.5f;
    bool _wasBusy = false;
    engine::Ref<engine::Animator> _animator;
};

} // namespace Sources
