#pragma once
// ScreenGameResult: the result screen: a title ("Game Over" or "Level Completed", translated), the
// score, and buttons to restart or continue (continue only after a win) — both return to the
// in-game screen.
//
// Designer fields: _btnSettings (no action), _btnRestart, _btnContinue (buttons), _txtGameResult
// (label with a LocalizerText, whose key the outcome sets), _txtScore (label); and UiScreen's.
#include "engine/ui/Text.h"
#include "game/ui/UiScreen.h"

namespace Sources::UI {

class ScreenGameResult : public UiScreen {
public:
    /// Translation keys of the title.
    static constexpr const char* TITLE_GAME_OVER_KEY = "result_game_over";
    static constexpr const char* TITLE_LEVEL_COMPLETED_KEY = "result_level_completed";

    /// Declares the designer fields listed above (after UiScreen's).
    static void Reflect(engine::Fields<ScreenGameResult>& f);

    /// Writes the score and the title; the continue button shows only when not failed.
    void Bind(int score, bool isFail);

    /// Subscribes the three buttons.
    void OnCreate() override;

private:
    void SetTitleResult(bool isFail);
    void SetScoreValue(int value);
    void OnButtonSettings() {}
    void OnButtonRestart();
    void OnButtonContinue();

    engine::Ref<engine::Button> _btnSettings;
    engine::Ref<engine::Button> _btnRestart;
    engine::Ref<engine::Button> _btnContinue;
    engine::Ref<engine::Text> _txtGameResult;
    engine::Ref<engine::Text> _txtScore;
};

} // namespace Sources::UI
