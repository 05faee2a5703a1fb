/*
 * Ties the game's pause to the window being enabled and routes its three buttons.
 */
#include "game/ui/WindowPause.h"

#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

ENGINE_COMPONENT(Sources::UI::WindowPause, "WindowPause")

namespace Sources::UI {

void WindowPause::Reflect(engine::Fields<WindowPause>& f) {
    f.Inherit<UiWindow>()("_btnRestart", &WindowPause::_btnRestart)("_btnResume", &WindowPause::_btnResume)(
        "_btnExit", &WindowPause::_btnExit);
}

void WindowPause::Start() {
    SubscribeClick(_btnResume, &WindowPause::OnButtonResume);
    SubscribeClick(_btnRestart, &WindowPause::OnButtonRestart);
    SubscribeClick(_btnExit, &WindowPause::OnButtonExit);
}

void WindowPause::OnEnable() { Game::Pause(true); }

void WindowPause::OnDisable() {
    // OnClose subscribers are told first, while the game is still paused.
    UiWindow::OnDisable();
    Game::Pause(false);
}

void WindowPause::OnButtonResume() { Game::UI->Hide(this); }

void WindowPause::OnButtonRestart() {
    Game::UI->Hide(this);
    // Called right after the hide is requested, without waiting for its end; the pause is lifted
    // separately, in OnDisable.
    if (_onRestartGame) _onRestartGame();
}

void WindowPause::OnButtonExit() { Game::Quit(); }

} // namespace Sources::UI
