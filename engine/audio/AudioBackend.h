#pragma once
// AudioBackend: what the audio system needs from whatever makes the sound. A voice is one clip
// playing once or looping, at a gain; voices start, change gain and stop, and all of them pause and
// resume together. Implementations: RecordingAudioBackend (headless runs and tests: logs what
// would be heard) and SdlAudioBackend (engine/platform/sdl: SDL2_mixer).
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

/// Names one voice of a backend; 0 is no voice.
using VoiceId = uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Starts clip at gain (0 silent, 1 as recorded); loop repeats it until stopped. Returns the
    /// voice, or 0 when none could start.
    virtual VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) = 0;
    /// Stops a voice at once (nothing happens for a voice that has ended).
    virtual void Stop(VoiceId voice) = 0;
    /// Changes a playing voice's gain (0 silent, 1 as recorded).
    virtual void SetGain(VoiceId voice, float gain) = 0;
    /// Pauses every voice; voices started while paused wait too.
    virtual void PauseAll() = 0;
    /// Resumes every voice where it was paused.
    virtual void ResumeAll() = 0;
    /// True while the voice sounds (or is paused): until stopped, or the end of a clip not looping.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    /// Seconds into its clip the voice has played (wrapped for loops; 0 for an unknown voice).
    virtual double Position(VoiceId voice) const = 0;
};

} // namespace engine
