#pragma once
// AudioConfig: the audio configuration, read from the resource "AudioConfig": the mixer groups of
// sound effects and music ("<mixer content path>:<group>") and the two lists of entries.
#include <memory>
#include <vector>

#include "game/audio/AudioData.h"

namespace engine {
class AudioMixerGroup;
}

namespace Sources {

class AudioConfig {
public:
    /// Declares the designer fields "_soundMixerGroup", "_musicMixerGroup", "_sounds", "_music".
    static void Reflect(engine::Fields<AudioConfig>& f);

    const std::shared_ptr<engine::AudioMixerGroup>& SoundMixerGroup() const { return _soundMixerGroup; }
    const std::shared_ptr<engine::AudioMixerGroup>& MusicMixerGroup() const { return _musicMixerGroup; }
    const std::vector<AudioData>& Sounds() const { return _sounds; }
    const std::vector<AudioData>& Music() const { return _music; }

private:
    std::shared_ptr<engine::AudioMixerGroup> _soundMixerGroup;
    std::shared_ptr<engine::AudioMixerGroup> _musicMixerGroup;
    std::vector<AudioData> _sounds;
    std::vector<AudioData> _music;
};

} // namespace Sources
