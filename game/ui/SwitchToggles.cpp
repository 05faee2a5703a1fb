/*
 * Keeps two toggles and the session's sound and music settings in step, in both directions. A
 * flipped toggle writes to the settings, and a change event from the settings redraws both toggles
 * through ShowSwitches, as does each enabling.
 */
#include "game/ui/SwitchToggles.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Toggle.h"
#include "game/app/Game.h"

ENGINE_COMPONENT(Sources::UI::SwitchToggles, "SwitchToggles")

namespace Sources::UI {

void SwitchToggles::Reflect(engine::Fields<SwitchToggles>& f) {
    f.Required("_toggleSound", &SwitchToggles::_toggleSound);
    f.Required("_toggleMusic", &SwitchToggles::_toggleMusic);
}

void SwitchToggles::OnCreate() {
    // Without a session at creation nothing is subscribed, and no other method subscribes later.
    if (!Game::Session) return;
    Settings& settings = Game::Session->Settings;
    // Loading refuses this component unless both toggles are set, and they live in its tree.
    _toggleSound->onValueChanged.Subscribe(this, [](bool on) { Game::Session->Settings.SetSoundOn(on); });
    _toggleMusic->onValueChanged.Subscribe(this, [](bool on) { Game::Session->Settings.SetMusicOn(on); });
    settings.OnSoundChanged.Subscribe(this, [this](bool) { ShowSwitches(); });
    settings.OnMusicChanged.Subscribe(this, [this](bool) { ShowSwitches(); });
}

void SwitchToggles::OnEnable() { ShowSwitches(); }

void SwitchToggles::ShowSwitches() {
    if (!Game::Session) return;
    // Setting the toggle without notifying keeps a redraw from being written back to the settings
    // as if the player had flipped it.
    if (engine::Toggle* sound = _toggleSound.Get()) sound->SetIsOnWithoutNotify(Game::Session->Settings.SoundOn());
    if (engine::Toggle* music = _toggleMusic.Get()) music->SetIsOnWithoutNotify(Game::Session->Settings.MusicOn());
}

} // namespace Sources::UI
