/*
 * Turns play and stop requests into voices of the world's audio system. Only the voice started by
 * Play is remembered, in _voice, and isPlaying and time ask the system about it; one-shots are
 * started without keeping their handles. The system gets later changes of volume, mute or group
 * through EffectiveGain.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"

namespace engine {

void AudioSource::Reflect(Fields<AudioSource>& f) {
    f("clip", &AudioSource::clip);
    f("volume", &AudioSource::volume);
    f("loop", &AudioSource::loop);
    f("playOnAwake", &AudioSource::playOnAwake);
    f("mute", &AudioSource::mute);
    f("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
}

AudioSystem& AudioSource::Audio() const { return gameObject()->world().system<AudioSystem>(); }

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled()) return true;
    Log::Warning("AudioSource on \"{}\": {} ignored: the source is disabled or its object inactive", gameObject()->name, what);
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    AudioSystem& audio = Audio();
    audio.StopVoice(_voice);
    // Without a clip the old voice is still stopped and the handle becomes 0, meaning none.
    _voice = clip ? audio.StartVoice(*this, clip, 1, loop) : 0;
}

void AudioSource::Stop() {
    // Stops by owner rather than by handle, as this source holds no handles for its one-shots.
    Audio().StopVoicesOf(*this);
    _voice = 0;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on \"{}\": PlayOneShot without a clip", gameObject()->name);
        return;
    }
    // A negative scale becomes 0; there is no upper limit.
    if (CanPlay("PlayOneShot")) Audio().StartVoice(*this, oneShot, std::max(volumeScale, 0.0f), false);
}

// _voice stays set after a clip runs out, so the system has to be asked. An old handle cannot
// match a newer voice, because handles are never reused.
bool AudioSource::isPlaying() const { return _voice && Audio().IsPlaying(_voice); }

double AudioSource::time() const { return isPlaying() ? Audio().Position(_voice) : 0.0; }

// Only volume is clamped: a volume of 1.5, a scale of 0.5 and a group gain of 0.1 give 1 × 0.5 ×
// 0.1 = 0.05.
float AudioSource::EffectiveGain(float volumeScale) const {
    if (mute) return 0;
    const float groupGain = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f) * volumeScale * groupGain;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

} // namespace engine

ENGINE_COMPONENT(engine::AudioSource, "AudioSource")
