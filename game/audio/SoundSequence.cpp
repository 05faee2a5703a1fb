/*
 * Keeps a position in the sound list and the game time of the last call, which together choose the
 * next sound.
 */
#include "game/audio/SoundSequence.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

namespace Sources {

void SoundSequence::Reflect(engine::Fields<SoundSequence>& f) {
    f("_soundNames", &SoundSequence::_soundNames);
    f("_resetDelay", &SoundSequence::_resetDelay);
    f.Method("PlaySound", &SoundSequence::PlaySound);
}

void SoundSequence::PlaySound() {
    if (_soundNames.empty()) return;
    const float now = engine::Time::time();
    if (now - _lastTimePlayed > _resetDelay) _next = 0;
    // With three names, calls in quick succession use indices 0, 1, 2, 2; the empty check above
    // keeps size() - 1 from wrapping round.
    if (Game::AudioManager) Game::AudioManager->PlaySound(_soundNames[std::min(_next, _soundNames.size() - 1)]);
    ++_next;
    _lastTimePlayed = now;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::SoundSequence, "SoundSequence")
