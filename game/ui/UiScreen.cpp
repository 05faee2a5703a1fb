/*
 * Ties a background to a screen, requesting it from the UI module by name whenever the screen is
 * enabled.
 */
#include "game/ui/UiScreen.h"

#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

ENGINE_COMPONENT(Sources::UI::UiScreen, "UiScreen")

namespace Sources::UI {

void UiScreen::Reflect(engine::Fields<UiScreen>& f) {
    f.Inherit<UiControl>()("_showBackgroundOnEnable", &UiScreen::_showBackgroundOnEnable)("_background",
                                                                                          &UiScreen::_background);
}

void UiScreen::OnEnable() {
    // With the flag off no request is made and the current background stays, unlike an empty name.
    if (_showBackgroundOnEnable) ShowBackground();
}

void UiScreen::ShowBackground() {
    if (Game::UI) Game::UI->ShowBackground(_background);
}

} // namespace Sources::UI
