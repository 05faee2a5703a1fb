#pragma once
// AudioMixer: designer data that routes sources into groups and exposes named float parameters,
// each the volume of one group in decibels (-80 dB and below is silence). Loaded once per world
// from a JSON file by content path (AudioSystem::LoadMixer("audio/MainMixer") reads
// <content>/audio/MainMixer.json):
//
//   {"groups": [{"name": "Master"},
//               {"name": "Sound", "parent": "Master"},
//               {"name": "Music", "parent": "Master"}],
//    "parameters": [{"name": "SoundVolume", "group": "Sound", "default": 0},
//                   {"name": "MusicVolume", "group": "Music", "default": 0}]}
//
// A group's parent must be listed before it; a group without "parent" is a top group. A parameter
// starts at its "default" (0 dB unless set); groups without a parameter stay at 0 dB.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioMixerGroup.h"

namespace engine {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    /// Reads a mixer from its JSON; errors are DataErrors naming file and the path inside it
    /// ("groups[2].parent"). contentPath is the path it is known by ("audio/MainMixer").
    static std::shared_ptr<AudioMixer> FromJson(const nlohmann::ordered_json& json, const std::string& file,
                                                std::string contentPath);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    /// The content path it was loaded from ("audio/MainMixer").
    const std::string& contentPath() const { return _contentPath; }
    /// The group of this name, or nullptr; the handle keeps the mixer alive.
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view name);
    /// Sets an exposed parameter to a value in decibels; false (nothing changes) for an unknown name.
    /// Playing sources are heard at the new gain from the next audio update on.
    bool SetFloat(std::string_view name, float decibels);
    /// Reads an exposed parameter's value in decibels into value; false for an unknown name.
    bool GetFloat(std::string_view name, float& value) const;

private:
    AudioMixer() = default;
    struct Parameter {
        std::string name;
        AudioMixerGroup* group;
    };
    const Parameter* FindParameter(std::string_view name) const;

    std::string _contentPath;
    std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

} // namespace engine
