#pragma once
// Gameplay: the controller of the throw-and-score mode: its three counters (throws, score, bonus
// multiplier), its listener and the scene pieces it drives. The in-game screen owns one.
//
// The scene pieces whose components are not part of the game yet (the thrower, the throwable
// object, the swipe input, the camera's look-at and follow components, the trigger groups, the
// force selector, the joystick and the hands) are held as plain component references; the views
// are scene reference pointers. Resetting the thrower and putting the throwable object back
// belong to a stop as well and come with those two components.
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/throwmode/IGameplayListener.h"
#include "game/util/Mover.h"
#include "game/util/ObservedProperty.h"
#include "game/util/SceneReferencePointer.h"

namespace Sources {

class Gameplay {
public:
    /// The scene pieces the mode works with; any of them may be left unset.
    struct References {
        engine::Ref<engine::Component> joystickController;
        engine::Ref<engine::Component> handsController;
        engine::Ref<engine::Component> throwerMan;
        engine::Ref<engine::Component> selectorWidget;
        engine::Ref<engine::Component> throwableObject;
        engine::Ref<engine::Component> cameraLookAt;
        engine::Ref<engine::Component> cameraSmoothFollow;
        engine::Ref<SceneReferencePointer> targetView;
        engine::Ref<SceneReferencePointer> startView;
        engine::Ref<engine::Component> throwingSwipe;
        engine::Ref<engine::Component> targetManager;
        engine::Ref<engine::Component> bonusManager;
        engine::Ref<engine::Component> bonusMarkerManager;
    };

    /// Counters at their start values (throws 0, score 0, bonus 1), no scene pieces; the listener
    /// is not owned and must outlive this object.
    explicit Gameplay(IGameplayListener& listener);

    /// Throws made.
    int CountThrows() const { return _countThrows.Value(); }
    /// Score of the game.
    int CountScore() const { return _countScore.Value(); }
    /// Bonus multiplier.
    int CountBonus() const { return _countBonus.Value(); }
    /// Raised with the new value when the corresponding counter is set.
    engine::Event<int>& OnCountThrowsChanged() { return _countThrows.OnChangeValue; }
    engine::Event<int>& OnCountScoreChanged() { return _countScore.OnChangeValue; }
    engine::Event<int>& OnCountBonusChanged() { return _countBonus.OnChangeValue; }
    /// True while the mode may go on to its next step.
    bool OnContinue() const { return _onContinue; }

    /// Gives the mode its scene pieces (replacing all of them).
    void AssignReferences(const References& references);
    /// Score 0 and bonus 1, both announced even when unchanged; throws are kept.
    void ResetCounters();
    /// The mode's frame routine: waits one frame and ends (the level is not used).
    engine::Routine ProcessGameplay(int level);
    /// Stops the mode: no continuing, swipe and camera tracking off, the camera back at the start
    /// view, counters reset. Unset scene pieces are skipped.
    void StopGameplay();

private:
    References _refs;  // the scene pieces, as assigned
    Mover _cameraMover;
    ObservedProperty<int> _countThrows = 0;
    ObservedProperty<int> _countScore = 0;
    ObservedProperty<int> _countBonus = 1;
    // Told of throws and of the game's end, and the chosen force, both by the throwing actions.
    [[maybe_unused]] IGameplayListener& _listener;
    [[maybe_unused]] float _forceOfThrowFactor = 0;
    bool _onContinue = false;
};

} // namespace Sources
