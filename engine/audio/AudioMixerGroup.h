#pragma once
// AudioMixerGroup: one group of an AudioMixer. Sources routed to a group are heard at the group's
// gain: its volume (decibels) as a gain factor, multiplied by the gains of its parent groups.
#include <string>

namespace engine {

class AudioMixer;

/// Decibels at or below which a group is exactly silent.
inline constexpr float kSilentDecibels = -80.0f;

/// The gain factor of an attenuation in decibels: 10^(dB/20); exactly 0 at -80 dB or below.
float DecibelsToGain(float decibels);

class AudioMixerGroup {
public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
        : _mixer(&mixer), _name(std::move(name)), _parent(parent) {}

    /// The group's name in its mixer ("Sound").
    const std::string& name() const { return _name; }
    /// The mixer the group belongs to (its exposed parameters are set there).
    AudioMixer& audioMixer() const { return *_mixer; }
    /// The group this one feeds into, or nullptr for a top group.
    AudioMixerGroup* parent() const { return _parent; }
    /// The group's own volume in decibels.
    float volume() const { return _volume; }
    /// The gain factor sources in this group are heard at: this group's and every parent's.
    float Gain() const;

private:
    friend class AudioMixer;  // sets the volume through the mixer's exposed parameters
    AudioMixer* _mixer;
    std::string _name;
    AudioMixerGroup* _parent;
    float _volume = 0;
};

} // namespace engine
