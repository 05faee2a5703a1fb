#pragma once
// RecordingAudioBackend: the backend of headless runs and tests. It makes no sound; it keeps every
// voice's playback position from the world's real time (so audio is not slowed by the time scale)
// and logs every play, stop, gain change, pause and resume with the frame and the time it happened,
// so tests can assert on what would have been heard. A run that nobody asks what it would have
// heard (the headless executable, which may play for hours) keeps no log.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClock.h"
#include "engine/state/TimeState.h"

namespace engine {

struct AudioLogEntry {
    enum class Kind { Play, Stop, Gain, Pause, Resume };
    Kind kind;
    int frame;            // the world's frame count when it happened
    double time;          // game seconds (the world's time)
    double realTime;      // real seconds (the world's unscaled time)
    VoiceId voice = 0;    // 0 for Pause and Resume
    std::string clip;     // the clip's name
    float gain = 0;       // Play and Gain: the new gain
    bool loop = false;    // Play: whether it loops
};

class RecordingAudioBackend final : public AudioBackend {
public:
    /// A backend that reads the frame, game time and real time from clock (a world's time());
    /// keepLog false: the log stays empty.
    explicit RecordingAudioBackend(const TimeState& clock, bool keepLog = true) : _clock(clock), _keepLog(keepLog) {}

    VoiceId Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetGain(VoiceId voice, float gain) override;
    void PauseAll() override;
    void ResumeAll() override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;

    /// Everything logged so far, oldest first.
    const std::vector<AudioLogEntry>& log() const { return _log; }
    /// The voices playing now, oldest first.
    std::vector<VoiceId> Playing() const;
    /// A playing voice's gain (0 for a voice that is not playing).
    float Gain(VoiceId voice) const;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float gain;
        bool loop;
        double start;  // playback seconds (of _playback) when it started
    };
    double Elapsed(const Voice& voice) const;
    bool Sounding(const Voice& voice) const;
    void Log(AudioLogEntry::Kind kind, VoiceId voice, const Voice* v);

    const TimeState& _clock;
    bool _keepLog;
    AudioClock _playback;
    std::map<VoiceId, Voice> _voices;  // started and not stopped; ended ones are dropped as new ones start
    VoiceId _next = 1;
    std::vector<AudioLogEntry> _log;
};

} // namespace engine
