/*
 * Lets calls from data reach the audio manager, dropping those that come too soon after the last
 * accepted one.
 */
#include "game/audio/SoundTrigger.h"

#include "engine/app/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

namespace Sources {

void SoundTrigger::Reflect(engine::Fields<SoundTrigger>& f) {
    f("_soundName", &SoundTrigger::_soundName);
    f("_useRepeatingDelay", &SoundTrigger::_useRepeatingDelay);
    f("_repeatingDelay", &SoundTrigger::_repeatingDelay);
    f("_lastTimePlayed", &SoundTrigger::_lastTimePlayed);
    f.Method("PlaySound", &SoundTrigger::PlaySound);
}

void SoundTrigger::PlaySound() {
    const float now = engine::Time::time();
    // A dropped call leaves _lastTimePlayed as it was: with a delay of 0.2, calls at 1.0, 1.15 and
    // 1.3 s play the first and the third.
    if (_useRepeatingDelay && now < _lastTimePlayed + _repeatingDelay) return;
    if (Game::AudioManager) Game::AudioManager->PlaySound(_soundName);
    _lastTimePlayed = now;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::SoundTrigger, "SoundTrigger")
