#pragma once
// How data files name audio assets in reflected fields:
//   std::shared_ptr<AudioClip>        "sounds/coin" (content path of a WAV file, without ".wav"), or null
//   std::shared_ptr<AudioMixerGroup>  "audio/MainMixer:Sound" (mixer content path, ':', group name), or null
// Both load through the current world's audio system, once per content path.
#include <memory>

#include "engine/data/Reflection.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;

template <>
struct Codec<std::shared_ptr<AudioClip>> {
    /// Loads the named clip; a missing or malformed file is an error at this field.
    static void Read(const Json& v, std::shared_ptr<AudioClip>& out, LoadContext& ctx);
    /// The clip's content path (its name for a clip made in code), or null.
    static Json Write(const std::shared_ptr<AudioClip>& v, SaveContext& ctx);
    static void Copy(const std::shared_ptr<AudioClip>& from, std::shared_ptr<AudioClip>& to, const Remap&) { to = from; }
};

template <>
struct Codec<std::shared_ptr<AudioMixerGroup>> {
    /// Loads the mixer and finds the group; a bad mixer file or an unknown group is an error here.
    static void Read(const Json& v, std::shared_ptr<AudioMixerGroup>& out, LoadContext& ctx);
    /// "<mixer content path>:<group>", or null.
    static Json Write(const std::shared_ptr<AudioMixerGroup>& v, SaveContext& ctx);
    static void Copy(const std::shared_ptr<AudioMixerGroup>& from, std::shared_ptr<AudioMixerGroup>& to, const Remap&) {
        to = from;
    }
};

} // namespace engine
