/*
 * Passes the scene's track name and fade time to the shared audio manager once, at start.
 */
#include "game/audio/SceneMusic.h"

#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

namespace Sources {

void SceneMusic::Reflect(engine::Fields<SceneMusic>& f) {
    f("_musicName", &SceneMusic::_musicName);
    f("_transitionTime", &SceneMusic::_transitionTime);
}

void SceneMusic::Start() {
    if (!Game::AudioManager) return;
    // This must come before the cross-fade: until then the music table is empty and the name would
    // not be found.
    if (!Game::AudioManager->IsInitialized()) Game::AudioManager->Initialize();
    Game::AudioManager->PlayMusicCrossFade(_musicName, _transitionTime);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::SceneMusic, "SceneMusic")
