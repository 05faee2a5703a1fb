#pragma once
// WindowPause: the pause window. The game is paused (time scale 0) for as long as the window is
// enabled; its animations run in real time. The back key leaves it open: only its buttons close it.
//
// Designer fields: _btnRestart, _btnResume, _btnExit (buttons); and UiControl's.
#include "game/ui/IReactive.h"
#include "game/ui/UiWindow.h"

namespace Sources::UI {

class WindowPause : public UiWindow, public IReactive {
public:
    /// Declares the designer fields listed above (after UiWindow's).
    static void Reflect(engine::Fields<WindowPause>& f);

    /// Keeps the callback the restart button calls after closing the window.
    void Bind(Callback onRestartGame) { _onRestartGame = std::move(onRestartGame); }
    /// False: the back key does not close the pause window.
    bool Back() override { return false; }

    /// Subscribes the three buttons.
    void Start() override;
    /// Pauses the game.
    void OnEnable() override;
    /// The window's disable behaviour, then the game resumes.
    void OnDisable() override;

private:
    void OnButtonResume();
    void OnButtonRestart();
    void OnButtonExit();

    engine::Ref<engine::Button> _btnRestart;
    engine::Ref<engine::Button> _btnResume;
    engine::Ref<engine::Button> _btnExit;
    Callback _onRestartGame;
};

} // namespace Sources::UI
