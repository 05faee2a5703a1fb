/*
 * Moves the game from one level to the next through the stored level number. A win runs OnWin,
 * whose last step, UpdateLevels, stores the new number and copies it to _nextLevel; RestartScene
 * later reads that copy and starts the Launch routine. The arrow keys write the same two values
 * and then call RestartScene themselves, without a win.
 */
#include "game/level/LevelController.h"

#include <algorithm>

#include "engine/app/Input.h"
#include "engine/app/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/app/Prefs.h"
#include "engine/data/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/app/Game.h"
#include "game/app/Launcher.h"
#include "game/app/PrefUtils.h"
#include "game/ui/ScreenGame.h"

namespace Sources {

void LevelController::Reflect(engine::Fields<LevelController>& f) {
    f("confettiParticles", &LevelController::confettiParticles);
    f("handAnimator", &LevelController::handAnimator);
    f("benderText", &LevelController::benderText);
    f("playerFollowSpline", &LevelController::playerFollowSpline);
    f("_screenGame", &LevelController::_screenGame);
    f("_nextLevel", &LevelController::_nextLevel);
    f("_won", &LevelController::_won);
}

void LevelController::Start() {
    _screenGame = gameObject()->world().FindFirst<UI::ScreenGame>();
    // A screen already in the world is preferred; a new one is shown only when there is none and
    // Game::UI exists.
    if (!_screenGame && Game::UI) _screenGame = Game::UI->Show<UI::ScreenGame>();
}

void LevelController::OnWin(bool stopPlayer) {
    // Without this guard a second report would raise the stored level again and skip a level.
    if (_won) return;
    _won = true;
    if (stopPlayer && playerFollowSpline) playerFollowSpline->StopFollow();
    if (confettiParticles) confettiParticles->Play();
    if (handAnimator) {
        handAnimator->SetBool("Win", true);
        // The lambda holds its own reference and tests it again, because the animator may be gone
        // by the next frame.
        engine::Ref<engine::Animator> animator = handAnimator;
        NextFrame([animator] {
            if (animator) animator->SetBool("Win", false);
        });
    }
    if (benderText) benderText->SetActive(true);
    if (_screenGame && _screenGame->TxtLevelComplete()) _screenGame->TxtLevelComplete()->SetEnabled(true);
    UpdateLevels();
}

void LevelController::UpdateLevels() {
    int level = engine::Prefs::GetInt(Utils::PrefUtils::PREF_LEVEL, 0);
    // Stored at the win itself, so progress does not depend on the next-level button being
    // pressed.
    engine::Prefs::SetInt(Utils::PrefUtils::PREF_LEVEL, level + 1);
    if (_screenGame && _screenGame->NextButton()) _screenGame->NextButton()->SetActive(true);
    _nextLevel = level + 1;
}

void LevelController::RestartScene() { StartRoutine(Launch(_nextLevel)); }

engine::Routine LevelController::Launch(int level) {
    // The modulo is taken only here, so the stored number can keep growing: level 22 gives
    // position 7, which is scene 2.
    co_await engine::World::Current().sceneManager().LoadSceneAsync(GetSceneIndex(level % 15));
}

int LevelController::GetSceneIndex(int levelIndex) { return Launcher::GetSceneIndex(levelIndex); }

void LevelController::Update() {
    int level = 0;
    // The right key is tested first and wins when both go down in the same frame.
    if (engine::Input::GetKeyDown(engine::KeyCode::RightArrow))
        level = engine::Prefs::GetInt(Utils::PrefUtils::PREF_LEVEL, 0) + 1;
    else if (engine::Input::GetKeyDown(engine::KeyCode::LeftArrow))
        level = std::max(engine::Prefs::GetInt(Utils::PrefUtils::PREF_LEVEL, 0) - 1, 0);
    else
        return;
    engine::Prefs::SetInt(Utils::PrefUtils::PREF_LEVEL, level);
    _nextLevel = level;
    NextFrame([this] { RestartScene(); });
}

} // namespace Sources

ENGINE_COMPONENT(Sources::LevelController, "LevelController")
