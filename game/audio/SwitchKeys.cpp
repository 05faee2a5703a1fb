/*
 * Polls two keys each frame and writes the opposite of the current switch into the session's
 * settings.
 */
#include "game/audio/SwitchKeys.h"

#include "engine/app/Input.h"
#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

namespace Sources {

void SwitchKeys::Update() {
    // Without a session there are no settings to flip, so key presses are ignored.
    if (!Game::Session) return;
    Settings& settings = Game::Session->Settings;
    if (engine::Input::GetKeyDown(engine::KeyCode::S)) settings.SetSoundOn(!settings.SoundOn());
    if (engine::Input::GetKeyDown(engine::KeyCode::M)) settings.SetMusicOn(!settings.MusicOn());
}

} // namespace Sources

ENGINE_COMPONENT(Sources::SwitchKeys, "SwitchKeys")
