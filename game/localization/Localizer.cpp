/*
 * Ties a label to the service while it is enabled. Refresh and OnEnable call OnLocalize only when
 * Game::Localization is set, which lets overrides use it unchecked.
 */
#include "game/localization/Localizer.h"

#include "game/app/Game.h"

namespace Sources {

void Localizer::Reflect(engine::Fields<Localizer>& f) { f("_key", &Localizer::_key); }

void Localizer::SetKey(std::string key) {
    _key = std::move(key);
    Refresh();
}

void Localizer::Refresh() {
    // A disabled label skips this; OnEnable writes its text later.
    if (IsActiveAndEnabled() && Game::Localization) OnLocalize();
}

void Localizer::OnEnable() {
    if (!Game::Localization) return;
    Game::Localization->OnLocalize.Subscribe(this, &Localizer::OnLocalize);
    OnLocalize();
}

void Localizer::OnDisable() {
    if (Game::Localization) Game::Localization->OnLocalize.Unsubscribe(this, &Localizer::OnLocalize);
}

} // namespace Sources
