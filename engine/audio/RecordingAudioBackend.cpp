/*
 * Simulates playback by arithmetic: a voice stores the playback time at which it started, and
 * whether it sounds and where it stands are worked out from the clock on request. Nothing runs
 * when a clip ends, so an ended voice stays in the map, treated as silent, until Stop or the next
 * Play removes it.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <iterator>

#include "engine/audio/AudioClip.h"

namespace engine {

double RecordingAudioBackend::Elapsed(const Voice& voice) const { return _playback.Now(_clock.unscaledTime) - voice.start; }

// The end is exclusive: a 1.5 s clip started at 2.0 still sounds at 3.4 and has ended at 3.5. A
// looping voice sounds until it is stopped.
bool RecordingAudioBackend::Sounding(const Voice& voice) const { return voice.loop || Elapsed(voice) < voice.clip->length(); }

// v is null for entries that concern no single voice; they get an empty name and zero gain.
void RecordingAudioBackend::Log(AudioLogEntry::Kind kind, VoiceId voice, const Voice* v) {
    if (!_keepLog) return;
    _log.push_back(AudioLogEntry{kind, _clock.frameCount, _clock.time, _clock.unscaledTime, voice,
                                 v ? v->clip->name() : std::string(), v ? v->gain : 0.0f, v && v->loop});
}

VoiceId RecordingAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) {
    std::erase_if(_voices, [&](const auto& v) { return !Sounding(v.second); });
    // Ids start at 1, so a started voice never returns the 0 that AudioSystem takes for failure.
    const VoiceId id = _next++;
    const Voice& voice = _voices[id] = Voice{clip, gain, loop, _playback.Now(_clock.unscaledTime)};
    Log(AudioLogEntry::Kind::Play, id, &voice);
    return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return;
    // Logged before the erase, because the entry is filled from the voice. One that already ended
    // leaves no Stop entry.
    if (Sounding(it->second)) Log(AudioLogEntry::Kind::Stop, voice, &it->second);
    _voices.erase(it);
}

void RecordingAudioBackend::SetGain(VoiceId voice, float gain) {
    auto it = _voices.find(voice);
    if (it == _voices.end() || !Sounding(it->second) || it->second.gain == gain) return;
    // Set before logging, so the entry carries the new gain.
    it->second.gain = gain;
    Log(AudioLogEntry::Kind::Gain, voice, &it->second);
}

void RecordingAudioBackend::PauseAll() {
    if (_playback.paused()) return;
    _playback.Pause(_clock.unscaledTime);
    Log(AudioLogEntry::Kind::Pause, 0, nullptr);
}

void RecordingAudioBackend::ResumeAll() {
    if (!_playback.paused()) return;
    _playback.Resume(_clock.unscaledTime);
    Log(AudioLogEntry::Kind::Resume, 0, nullptr);
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && Sounding(it->second);
}

double RecordingAudioBackend::Position(VoiceId voice) const {
    auto it = _voices.find(voice);
    if (it == _voices.end()) return 0;
    return AudioClock::Position(Elapsed(it->second), it->second.clip->length(), it->second.loop);
}

std::vector<VoiceId> RecordingAudioBackend::Playing() const {
    std::vector<VoiceId> playing;
    // Ids only grow and the map is sorted by id, which gives oldest first.
    for (const auto& [id, voice] : _voices)
        if (Sounding(voice)) playing.push_back(id);
    return playing;
}

float RecordingAudioBackend::Gain(VoiceId voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && Sounding(it->second) ? it->second.gain : 0.0f;
}

} // namespace engine
