#pragma once
// ThrowModeDirector: runs the throw-and-score mode in a scene of its own. It gives a Gameplay the
// scene's pieces, wires their events to its handlers and shows the counters and prompts.
//
// A game: the camera shows the targets from the target view and eases to the start view; then
// throws follow one another (Gameplay::ProcessThrows). Each target the thrown object flies into
// (tag "Player") scores _pointsPerTarget and each bonus _pointsPerBonus, times the bonus multiplier that the bonus
// markers raise. The game is won when no target is left standing and lost when the object hits an
// obstacle or _throwsPerGame throws leave targets standing; a tap then starts the next game.
//
// The prompts (_textPickForce, _textSwipe, _textWon, _textLost) are translation keys: a prompt shows
// the current language's text for its key (the key itself while there is no translation service).
#include <memory>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Text.h"
#include "game/throwmode/Gameplay.h"
#include "game/throwmode/IGameplayListener.h"

namespace Sources {

class ThrowModeDirector : public engine::Component, public IGameplayListener {
public:
    static void Reflect(engine::Fields<ThrowModeDirector>& f) {
        f("_throwerMan", &ThrowModeDirector::_throwerMan);
        f("_selectorWidget", &ThrowModeDirector::_selectorWidget);
        f("_throwableObject", &ThrowModeDirector::_throwableObject);
        f("_cameraLookAt", &ThrowModeDirector::_cameraLookAt);
        f("_cameraSmoothFollow", &ThrowModeDirector::_cameraSmoothFollow);
        f("_targetView", &ThrowModeDirector::_targetView);
        f("_startView", &ThrowModeDirector::_startView);
        f("_throwingSwipe", &ThrowModeDirector::_throwingSwipe);
        f("_targetManager", &ThrowModeDirector::_targetManager);
        f("_bonusManager", &ThrowModeDirector::_bonusManager);
        f("_bonusMarkerManager", &ThrowModeDirector::_bonusMarkerManager);
        f("_hitEffect", &ThrowModeDirector::_hitEffect);
        f("_txtScore", &ThrowModeDirector::_txtScore);
        f("_txtThrowsLeft", &ThrowModeDirector::_txtThrowsLeft);
        f("_txtBonus", &ThrowModeDirector::_txtBonus);
        f("_txtPrompt", &ThrowModeDirector::_txtPrompt);
        f("_promptPanel", &ThrowModeDirector::_promptPanel);
        f("_textPickForce", &ThrowModeDirector::_textPickForce);
        f("_textSwipe", &ThrowModeDirector::_textSwipe);
        f("_textWon", &ThrowModeDirector::_textWon);
        f("_textLost", &ThrowModeDirector::_textLost);
        f("_pointsPerTarget", &ThrowModeDirector::_pointsPerTarget);
        f("_pointsPerBonus", &ThrowModeDirector::_pointsPerBonus);
        f("_throwsPerGame", &ThrowModeDirector::_throwsPerGame);
        f("_presentationTime", &ThrowModeDirector::_presentationTime);
    }

    /// The mode's controller (for tests and tools); null before Start.
    const Gameplay* gameplay() const { return _gameplay.get(); }

    /// Gives the controller its pieces, wires their events and starts the first game.
    void Start() override;

    void OnBeginPresentationLevel() override;
    void OnEndPresentationLevel() override;
    void OnBeginActionThrowing() override;
    void OnEndActionThrowing() override;
    void OnEndGame(bool isFail) override;

private:
    void Wire();
    engine::Routine PlayGame();
    engine::Routine WaitForNextGame();
    /// Points times the bonus when the thrown object (tag "Player") entered `hit`.
    void Score(int points, TriggerObject* hit, engine::Collider* entered);
    void ShowCounters();
    void Show(const engine::Ref<engine::Text>& label, const std::string& text, bool pop);
    /// Shows the translation of a prompt's key; an empty key hides the prompt.
    void Prompt(const std::string& key, bool pop);
    int ThrowsLeft() const;

    engine::Ref<ThrowerMan> _throwerMan;
    engine::Ref<HorizontalSelectorWidget> _selectorWidget;
    engine::Ref<ThrowableObject> _throwableObject;
    engine::Ref<LookAt> _cameraLookAt;
    engine::Ref<SmoothFollow> _cameraSmoothFollow;
    engine::Ref<SceneReferencePointer> _targetView;
    engine::Ref<SceneReferencePointer> _startView;
    engine::Ref<ThrowingSwipe> _throwingSwipe;
    engine::Ref<TargetManager> _targetManager;
    engine::Ref<BonusManager> _bonusManager;
    engine::Ref<BonusMarkerManager> _bonusMarkerManager;
    engine::Ref<engine::ParticleEffect> _hitEffect;
    engine::Ref<engine::Text> _txtScore;
    engine::Ref<engine::Text> _txtThrowsLeft;
    engine::Ref<engine::Text> _txtBonus;
    engine::Ref<engine::Text> _txtPrompt;
    engine::Ref<engine::GameObject> _promptPanel;  // shown while the prompt has a text
    std::string _textPickForce;
    std::string _textSwipe;
    std::string _textWon;
    std::string _textLost;
    int _pointsPerTarget = 10;
    int _pointsPerBonus = 5;
    int _throwsPerGame = 5;
    float _presentationTime = 1.5f;

    std::unique_ptr<Gameplay> _gameplay;
    Mover _cameraMover;
    int _throwsBeforeGame = 0;  // the throw count when this game began
    bool _ended = false;
};

} // namespace Sources
