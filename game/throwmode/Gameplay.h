#pragma once
// Gameplay: the controller of the throw-and-score mode. It keeps three counters (throws, score,
// bonus multiplier), tells its listener of throws and of the game's end, and drives the mode's scene
// pieces: a thrower, a throwable object, a swipe that throws it, the force selector, the camera's
// look-at and follow components with its start view, and three trigger groups (targets, bonuses,
// bonus markers). The in-game screen owns one and supplies no pieces; a throw-mode scene supplies
// them, wires their events to the handlers below and runs ProcessThrows.
//
// A throw, as ProcessThrows plays it: the object goes back to the thrower's hand and the camera to
// the start view; the selector sweeps until a force is picked; the swipe is switched on, its force
// for each axis scaled by the pick (a pick at either end of the bar throws at half the strength of
// one at its centre); once the swipe has thrown the object, the swipe goes off, the object leaves
// the hand, the thrower plays his throw and the camera tracks the object; when the object comes to
// rest the throw is counted as over.
#include "engine/base/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collision.h"
#include "game/player/JoystickController.h"
#include "game/throwmode/BonusManager.h"
#include "game/throwmode/BonusMarkerManager.h"
#include "game/throwmode/HorizontalSelectorWidget.h"
#include "game/throwmode/IGameplayListener.h"
#include "game/throwmode/TargetManager.h"
#include "game/throwmode/ThrowableObject.h"
#include "game/throwmode/ThrowerMan.h"
#include "game/throwmode/ThrowingSwipe.h"
#include "game/util/LookAt.h"
#include "game/util/Mover.h"
#include "game/util/ObservedProperty.h"
#include "game/util/SceneReferencePointer.h"
#include "game/util/SmoothFollow.h"

namespace Sources {

class Gameplay {
public:
    /// The scene pieces the mode works with; any of them may be left unset.
    struct References {
        engine::Ref<JoystickController> joystickController;
        engine::Ref<engine::Component> handsController;
        engine::Ref<ThrowerMan> throwerMan;
        engine::Ref<ThrowableObject> throwableObject;
        engine::Ref<LookAt> cameraLookAt;
        engine::Ref<SmoothFollow> cameraSmoothFollow;
        engine::Ref<SceneReferencePointer> targetView;
        engine::Ref<SceneReferencePointer> startView;
        engine::Ref<ThrowingSwipe> throwingSwipe;
        engine::Ref<TargetManager> targetManager;
        engine::Ref<BonusManager> bonusManager;
        engine::Ref<BonusMarkerManager> bonusMarkerManager;
    };

    /// Counters at their start values (throws 0, score 0, bonus 1), no scene pieces; the listener
    /// is not owned and must outlive this object.
    explicit Gameplay(IGameplayListener& listener);
    /// Stops listening to the selector.
    ~Gameplay();
    Gameplay(const Gameplay&) = delete;
    Gameplay& operator=(const Gameplay&) = delete;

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
    /// The force factor of the latest pick, in [0, 1].
    float ForceOfThrowFactor() const { return _forceOfThrowFactor; }

    /// Gives the mode its scene pieces (replacing all of them) and keeps the swipe's force for each
    /// axis as the strength of a throw picked at the bar's centre.
    void AssignReferences(const References& references);
    /// Listens to this force selector (instead of any before it); returns this object.
    Gameplay& Bind(HorizontalSelectorWidget* selectorWidget);

    /// Score 0 and bonus 1, both announced even when unchanged; throws are kept.
    void ResetCounters();
    /// Adds points to the score (announced).
    void AddScore(int points);
    /// The in-game screen's routine: waits one frame and ends (the level is not used).
    engine::Routine ProcessGameplay(int level);
    /// The mode's play, throw after throw, until it is stopped (see the header comment); first
    /// prepares the level's trigger groups.
    engine::Routine ProcessThrows(int level);
    /// Stops the mode: no continuing, the thrower reset, the object held again in its hand, swipe
    /// and camera tracking off, the camera back at the start view, counters reset. Unset scene
    /// pieces are skipped.
    void StopGameplay();

    // ---- handlers for the pieces' events ---------------------------------------------------------
    /// A force was picked: the listener hears a throw begin and the mode goes on.
    void OnSelectedForceOfThrowFactor(float forceOfThrowFactor);
    /// The thrower released the object: nothing more to do.
    void OnObjectThrowEvent();
    /// The thrown object hit something: unless a world bound, the swipe goes off; an obstacle ends
    /// the game, lost.
    void OnObjectThrownHasCollisionEnter(const engine::Collision& collision);
    /// The thrown object came to rest: it is held still and the mode goes on.
    void OnObjectThrownHasStoppedOnCollision(const engine::Collision& collision);
    /// A swipe: its force throws the object.
    void OnSwipe(engine::Vec3 force);
    /// A target or a bonus was entered: nothing more to do here.
    void OnEnterToTargetObject(int amountTarget, TriggerObject* triggerObj, engine::Collider* entered);
    void OnEnterToBonusObject(int amountTarget, TriggerObject* triggerObj, engine::Collider* entered);
    /// A bonus marker was entered: by the thrown object (tag "Player"), the bonus grows by one.
    void OnEnterToBonusMarkerObject(int amountTarget, TriggerObject* triggerObj, engine::Collider* entered);

private:
    void GenerateLevel(int level);
    engine::Routine WaitOnContinue();
    void ResetAllBeforeNextThrow();
    void EnableCameraTracking(bool enable);
    void SetCameraToStartView();

    References _refs;  // the scene pieces, as assigned
    engine::Ref<HorizontalSelectorWidget> _selectorWidget;
    Mover _cameraMover;
    ObservedProperty<int> _countThrows = 0;
    ObservedProperty<int> _countScore = 0;
    ObservedProperty<int> _countBonus = 1;
    IGameplayListener& _listener;
    float _forceOfThrowFactor = 0;
    bool _onContinue = false;
    engine::Vec3 _swipeForceForEachAxis{0};  // the swipe's own, for a throw picked at the centre
};

} // namespace Sources
