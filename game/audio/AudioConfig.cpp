/*
 * Binds the mixer groups and the two entry lists to their field names in the configuration
 * resource.
 */
#include "game/audio/AudioConfig.h"

#include "engine/audio/AudioCodecs.h"

namespace Sources {

void AudioConfig::Reflect(engine::Fields<AudioConfig>& f) {
    f("_soundMixerGroup", &AudioConfig::_soundMixerGroup);
    f("_musicMixerGroup", &AudioConfig::_musicMixerGroup);
    f("_sounds", &AudioConfig::_sounds);
    f("_music", &AudioConfig::_music);
}

} // namespace Sources
