#pragma once
// ScreenGame: the in-game screen (the heads-up display during play). It shows the level's place in
// its group of five, one bottle icon per bottle the level asks for (none on a boss level), the
// stored score, and the prompts, hit checks and next-level button that the hands controller and
// the level flow switch. It owns the throw-mode controller and is its listener.
//
// Designer fields: _btnRestart (opens the pause window), _btnSettings (no action), _txtTapToStart,
// _txtTapToThrow, _txtLevelComplete, _txtScore (labels), levelNumbers (5 labels), subLevels (5
// images), beerChecks (3 images), beerIcons (images, at least the level's bottle count),
// nextButton (object, its Button runs OnNextLevel); and UiScreen's. "Lit" means the image component
// is enabled.
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/throwmode/Gameplay.h"
#include "game/throwmode/IGameplayListener.h"
#include "game/ui/UiScreen.h"

namespace Sources::UI {

class ScreenGame : public UiScreen, public IGameplayListener {
public:
    /// Declares the designer fields listed above (after UiScreen's).
    static void Reflect(engine::Fields<ScreenGame>& f);

    engine::Text* TxtTapToStart() const { return _txtTapToStart.Get(); }
    engine::Text* TxtTapToThrow() const { return _txtTapToThrow.Get(); }
    engine::Text* TxtLevelComplete() const { return _txtLevelComplete.Get(); }
    engine::Text* TxtScore() const { return _txtScore.Get(); }
    const std::vector<engine::Ref<engine::Image>>& BeerChecks() const { return beerChecks; }
    engine::GameObject* NextButton() const { return nextButton.Get(); }

    /// The next-level button's action: the live level controller loads the next level's scene.
    void OnNextLevel();
    /// Marks the next show as a restart (or not).
    void Bind(bool isRestartGame) { _isRestartedGame = isRestartGame; }

    void OnBeginPresentationLevel() override;
    void OnEndPresentationLevel() override;
    /// Shows the result screen with the mode's score.
    void OnEndGame(bool isFail) override;
    void OnBeginActionThrowing() override;
    void OnEndActionThrowing() override;

    /// Subscribes the buttons, creates the throw-mode controller and fills the HUD from the stored
    /// level and score.
    void OnCreate() override;
    /// Background, counters (or a stop for a restart), buttons and presentation state.
    void OnEnable() override;
    /// Stops the screen's routines; the next show is no restart unless bound again.
    void OnDisable() override;

protected:
    /// Interactable again, then the throw-mode routine starts.
    void OnShown() override;

private:
    void InitScreen();
    void StopProcessingGameplay();
    void OnRestartGame();
    void OnButtonRestart();
    void OnButtonSettings() {}

    engine::Ref<engine::Button> _btnRestart;
    engine::Ref<engine::Button> _btnSettings;
    engine::Ref<engine::Text> _txtTapToStart;
    engine::Ref<engine::Text> _txtTapToThrow;
    engine::Ref<engine::Text> _txtLevelComplete;
    engine::Ref<engine::Text> _txtScore;
    std::vector<engine::Ref<engine::Text>> levelNumbers;
    std::vector<engine::Ref<engine::Image>> subLevels;
    std::vector<engine::Ref<engine::Image>> beerChecks;
    std::vector<engine::Ref<engine::Image>> beerIcons;
    engine::Ref<engine::GameObject> nextButton;
    std::unique_ptr<Gameplay> _gameplay;
    bool _isRestartedGame = false;
};

} // namespace Sources::UI
