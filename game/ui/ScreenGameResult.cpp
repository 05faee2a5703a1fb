/*
 * Presents the outcome of a game and leads back to the in-game screen. The caller shows the screen
 * first and then calls Bind, which writes the score, picks the title key and sets the continue
 * button. Both return buttons show ScreenGame and differ only in the flag they bind.
 */
#include "game/ui/ScreenGameResult.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"
#include "game/localization/LocalizerText.h"
#include "game/ui/ScreenGame.h"

ENGINE_COMPONENT(Sources::UI::ScreenGameResult, "ScreenGameResult")

namespace Sources::UI {

void ScreenGameResult::Reflect(engine::Fields<ScreenGameResult>& f) {
    f.Inherit<UiScreen>()("_btnSettings", &ScreenGameResult::_btnSettings)("_btnRestart", &ScreenGameResult::_btnRestart)(
        "_btnContinue", &ScreenGameResult::_btnContinue)("_txtGameResult", &ScreenGameResult::_txtGameResult)(
        "_txtScore", &ScreenGameResult::_txtScore);
}

void ScreenGameResult::OnCreate() {
    SubscribeClick(_btnSettings, &ScreenGameResult::OnButtonSettings);
    SubscribeClick(_btnRestart, &ScreenGameResult::OnButtonRestart);
    SubscribeClick(_btnContinue, &ScreenGameResult::OnButtonContinue);
}

void ScreenGameResult::Bind(int score, bool isFail) {
    SetScoreValue(score);
    SetTitleResult(isFail);
}

void ScreenGameResult::SetScoreValue(int value) {
    if (_txtScore) _txtScore->text = std::to_string(value);
}

void ScreenGameResult::SetTitleResult(bool isFail) {
    // The title follows the language through its localizer; the outcome only picks the key.
    if (_txtGameResult) {
        LocalizerText* localizer = _txtGameResult->GetComponent<LocalizerText>();
        if (localizer)
            localizer->SetKey(isFail ? TITLE_GAME_OVER_KEY : TITLE_LEVEL_COMPLETED_KEY);
        else
            engine::Log::Error("ScreenGameResult: the title label has no LocalizerText");
    }
    // Set on both outcomes, because the same screen instance can be reused: a win has to bring
    // back the button that an earlier loss hid.
    if (_btnContinue) _btnContinue->gameObject()->SetActive(!isFail);
}

// ScreenGame reads the flag in OnEnable, so Bind has an effect on this show only if it runs before
// the screen is enabled.
void ScreenGameResult::OnButtonRestart() { Game::UI->Show<ScreenGame>()->Bind(true); }

void ScreenGameResult::OnButtonContinue() { Game::UI->Show<ScreenGame>()->Bind(false); }

} // namespace Sources::UI
