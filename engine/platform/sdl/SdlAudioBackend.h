#pragma once
// SdlAudioBackend: the audio backend of windowed runs, through SDL2_mixer. Install it with
//   world.audio().SetBackend(std::make_unique<SdlAudioBackend>());
//
// Implemented features:
//   [x] Output device: 44100 Hz, stereo, signed 16-bit, buffers of 512 frames (11.6 ms: a sound
//       starts within the frame that asked for it; bench/AudioLatencyBench measures it); 32 mixer
//       channels, one voice each.
//   [x] Clips: converted once per clip from its samples to the device's format (any rate, mono or stereo).
//   [x] Voices: play once or loop, per-voice gain (set before the channel starts), stop, pause/resume all.
//   [x] Position: kept from a real-time clock that stands still while paused.
//   [x] No sound device: one error (thrown), without ALSA's own messages on stderr.
//   [ ] Streaming music, compressed files, pitch, 3D panning.
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClock.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
public:
    /// Opens the audio device; throws std::runtime_error with SDL's message when it cannot.
    SdlAudioBackend();
    /// Stops every voice and closes the device.
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;

private:
    struct Chunk {
        std::shared_ptr<AudioClip> clip;  // kept alive: the chunk is keyed by its address
        std::vector<unsigned char> data;  // the samples in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId voice = 0;  // the voice this channel last played
        const AudioClip* clip = nullptr;
        bool loop = false;
        double start = 0;  // playback seconds when it started
    };
    Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip);
    /// The channel playing voice, or -1.
    int ChannelOf(VoiceId voice) const;
    double RealNow() const;

    int _frequency = 0;
    unsigned short _format = 0;
    int _channelsOut = 0;
    std::map<const AudioClip*, Chunk> _chunks;
    std::vector<Channel> _channels;
    AudioClock _playback;
    std::chrono::steady_clock::time_point _opened;
    VoiceId _next = 1;
};

} // namespace engine
