/*
 * Fills and runs the in-game HUD around one Gameplay object, which reports back through the
 * listener methods. OnCreate builds that object and fills labels and icons from the stored
 * preferences and the level table. Each enabling then either resets its counters or stops it for a
 * restart, and OnShown starts the gameplay routine. When a game ends, the score goes to the result
 * screen, whose buttons lead back here through Bind. _isRestartedGame carries that choice into
 * OnEnable.
 */
#include "game/ui/ScreenGame.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/app/World.h"
#include "engine/app/Prefs.h"
#include "engine/base/Errors.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/Game.h"
#include "game/app/PrefUtils.h"
#include "game/level/LevelController.h"
#include "game/platform/OutsideServices.h"
#include "game/ui/ScreenGameResult.h"
#include "game/ui/WindowPause.h"

ENGINE_COMPONENT(Sources::UI::ScreenGame, "ScreenGame")

namespace Sources::UI {

namespace {

/// Labels and marks of a group of five levels.
constexpr int kGroupSize = 5;

/// Entry index of a designer list, or an error naming the screen and the list when it is too short.
template <class T>
T* Entry(const std::vector<engine::Ref<T>>& list, size_t index, const char* field, const engine::GameObject* owner) {
    // A list that is too short becomes an error with its counts instead of an out-of-range read.
    // The entry itself may still be null, so callers test the result.
    if (index >= list.size())
        throw engine::InvalidOperationError("ScreenGame on " + owner->name + ": " + field + " holds " +
                                            std::to_string(list.size()) + " entries; entry " + std::to_string(index) +
                                            " is needed");
    return list[index].Get();
}

void Light(engine::Image* image, bool lit) {
    if (image) image->SetEnabled(lit);
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

/// The level-start progression event, with the stored level as decimal text.
void SendLevelStart(int level) {
    Platform::OutsideServices::GameAnalytics().AddProgressionEvent(Platform::EProgressionStatus::Start,
                                                                   std::to_string(level));
}

} // namespace

void ScreenGame::Reflect(engine::Fields<ScreenGame>& f) {
    f.Inherit<UiScreen>()("_btnRestart", &ScreenGame::_btnRestart)("_btnSettings", &ScreenGame::_btnSettings)(
        "_txtTapToStart", &ScreenGame::_txtTapToStart)("_txtTapToThrow", &ScreenGame::_txtTapToThrow)(
        "_txtLevelComplete", &ScreenGame::_txtLevelComplete)("_txtScore", &ScreenGame::_txtScore)(
        "levelNumbers", &ScreenGame::levelNumbers)("subLevels", &ScreenGame::subLevels)(
        "beerChecks", &ScreenGame::beerChecks)("beerIcons", &ScreenGame::beerIcons)("nextButton",
                                                                                     &ScreenGame::nextButton);
}

void ScreenGame::OnCreate() {
    SubscribeClick(_btnRestart, &ScreenGame::OnButtonRestart);
    SubscribeClick(_btnSettings, &ScreenGame::OnButtonSettings);
    if (nextButton) SubscribeClick(engine::Ref<engine::Button>(nextButton->GetComponent<engine::Button>()), &ScreenGame::OnNextLevel);
    // Must exist before OnEnable and OnShown run, since both use _gameplay without a null check.
    _gameplay = std::make_unique<Gameplay>(*this);
    InitScreen();
}

void ScreenGame::OnNextLevel() {
    if (LevelController* flow = gameObject()->world().FindFirst<LevelController>()) flow->RestartScene();
    else engine::Log::Error("ScreenGame: no LevelController in the loaded scenes; the next level is not loaded");
}

void ScreenGame::InitScreen() {
    int level = engine::Prefs::GetInt(Utils::PrefUtils::PREF_LEVEL, 0);
    int score = engine::Prefs::GetInt("pref_score", 0);
    const std::vector<LevelSettings>& rows = Game::Config().LevelSettings();
    // The level rows repeat every 15 levels: stored level 17 uses row 2. A negative stored level
    // gives a negative remainder, which the check rejects before the cast to size_t.
    int cycle = level % 15;
    if (cycle < 0 || static_cast<size_t>(cycle) >= rows.size())
        throw engine::InvalidOperationError("ScreenGame: the tuning record has " + std::to_string(rows.size()) +
                                            " level rows; stored level " + std::to_string(level) + " needs row " +
                                            std::to_string(cycle));
    const LevelSettings& row = rows[static_cast<size_t>(cycle)];
    SendLevelStart(level);
    // Icons are only switched on here, so those past row.bottles keep the state they already had.
    for (int i = 0; i < row.bottles; ++i) Light(Entry(beerIcons, static_cast<size_t>(i), "beerIcons", gameObject()), true);
    // Has to follow the loop above, so that a boss level ends with its icons off even when its row
    // has bottles.
    if (row.bossLevel)
        for (const auto& icon : beerIcons) Light(icon.Get(), false);
    // Stored levels count from 0 and labels from 1: level 7 gives cycle 7, first 6 and labels 6 to
    // 10.
    int first = cycle < 5 ? 1 : cycle < 10 ? 6 : 11;
    for (int i = 0; i < kGroupSize; ++i)
        if (engine::Text* label = Entry(levelNumbers, static_cast<size_t>(i), "levelNumbers", gameObject()))
            label->text = std::to_string(first + i);
    // The bound is inclusive so that the current level's mark lights too: level 7 gives 7 % 5 = 2
    // and lights marks 0, 1 and 2.
    for (int i = 0; i <= level % kGroupSize; ++i)
        Light(Entry(subLevels, static_cast<size_t>(i), "subLevels", gameObject()), true);
    if (engine::Text* label = _txtScore.Get()) label->text = std::to_string(score);
}

void ScreenGame::OnEnable() {
    UiScreen::OnEnable();
    // A restart halts the earlier gameplay and skips ResetCounters here; play itself begins later,
    // in OnShown.
    if (_isRestartedGame) StopProcessingGameplay();
    else _gameplay->ResetCounters();
    OnEndActionThrowing();
    OnBeginPresentationLevel();
}

void ScreenGame::OnDisable() {
    UiScreen::OnDisable();
    StopAllRoutines();
    // Clearing the flag makes it last for one show, so a later show without Bind counts as a fresh
    // game.
    _isRestartedGame = false;
}

void ScreenGame::OnShown() {
    UiScreen::OnShown();
    StartRoutine(_gameplay->ProcessGameplay(0));
}

void ScreenGame::StopProcessingGameplay() {
    StopAllRoutines();
    _gameplay->StopGameplay();
}

// Stopping first keeps a second ProcessGameplay routine from running beside the old one.
void ScreenGame::OnRestartGame() {
    StopProcessingGameplay();
    StartRoutine(_gameplay->ProcessGameplay(0));
}

void ScreenGame::OnButtonRestart() {
    WindowPause* pause = Game::UI->Show<WindowPause>();
    // The callback runs after this method has returned, so it holds a Ref and tests it; if the Ref
    // yields null, the restart is skipped.
    engine::Ref<ScreenGame> self = this;
    pause->Bind([self] {
        if (ScreenGame* screen = self.Get()) screen->OnRestartGame();
    });
}

void ScreenGame::OnBeginPresentationLevel() {
    if (engine::CanvasGroup* group = CanvasGroup()) group->interactable = false;
}

void ScreenGame::OnEndPresentationLevel() {
    if (engine::CanvasGroup* group = CanvasGroup()) group->interactable = true;
}

void ScreenGame::OnEndGame(bool isFail) {
    ScreenGameResult* result = Game::UI->Show<ScreenGameResult>();
    result->Bind(_gameplay->CountScore(), isFail);
}

void ScreenGame::OnBeginActionThrowing() {
    SetActive(_btnRestart, true);
    SetActive(_btnSettings, false);
}

// OnEnable calls this too, so each show starts with settings visible and restart hidden.
void ScreenGame::OnEndActionThrowing() {
    SetActive(_btnRestart, false);
    SetActive(_btnSettings, true);
}

} // namespace Sources::UI
