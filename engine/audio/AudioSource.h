#pragma once
// AudioSource: plays clips on its object. Designer fields: "clip" (a content path, "sounds/coin"),
// "volume" (0..1), "loop", "playOnAwake" (plays the clip each time the source is enabled), "mute",
// "outputAudioMixerGroup" ("<mixer content path>:<group>", "audio/MainMixer:Sound"; none: heard at
// full gain).
//
// A sound is heard at volume × its one-shot scale × the group's gain, or 0 while muted; changes to
// any of them reach playing sounds at the end of the frame. Playback runs in real time: the time
// scale does not slow it. Disabling the source, deactivating its object or destroying either stops
// everything it plays. A change of clip or loop takes effect at the next Play.
#include <memory>

#include "engine/audio/AudioCodecs.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // none: straight to the output

    /// Declares the designer fields listed at the top of this file.
    static void Reflect(Fields<AudioSource>& f);

    /// Plays the clip from its start (restarting it when it plays; one-shots go on). Does nothing
    /// without a clip; logs a warning when the source is disabled or its object inactive.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays a clip once on top of whatever this source plays, at volumeScale (0..1) times the
    /// source's gain. Logs a warning for a missing clip or a disabled source.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
    /// True while the clip started by Play sounds (one-shots do not count).
    bool isPlaying() const;
    /// Seconds into the clip started by Play (0 when it is not playing).
    double time() const;
    /// The gain a sound of this source is heard at: volume (clamped to 0..1) × volumeScale × the
    /// output group's gain; 0 while muted.
    float EffectiveGain(float volumeScale = 1) const;

    /// Plays the clip when playOnAwake is set.
    void OnEnable() override;
    /// Stops everything this source plays.
    void OnDisable() override;

private:
    AudioSystem& Audio() const;
    bool CanPlay(const char* what) const;
    uint64_t _voice = 0;  // the clip started by Play
};

} // namespace engine
