/*
 * Ties the Button and the Toggle on its object, whichever are present, to one handler that asks
 * the audio manager for the named sound.
 */
#include "game/audio/ButtonSound.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/app/Game.h"

namespace Sources {

void ButtonSound::Reflect(engine::Fields<ButtonSound>& f) { f("_soundName", &ButtonSound::_soundName); }

void ButtonSound::Start() {
    // An object with both components plays on either event; one with neither stays silent.
    if (auto* button = GetComponent<engine::Button>()) button->onClick.Subscribe(this, [this] { Play(); });
    if (auto* toggle = GetComponent<engine::Toggle>()) toggle->onValueChanged.Subscribe(this, [this](bool) { Play(); });
}

void ButtonSound::Play() {
    if (Game::AudioManager) Game::AudioManager->PlaySound(_soundName);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ButtonSound, "ButtonSound")
