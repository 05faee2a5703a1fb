/*
 * Plays clips on SDL_mixer channels and gives each successful playback its own VoiceId. Play gets
 * the converted samples from ChunkOf, takes the first idle channel and records the voice, clip,
 * loop flag and start time in the matching slot of _channels. The other per-voice methods look the
 * voice up through ChannelOf, which reports finished voices as absent. Positions are computed from
 * _playback, which is driven by the real time since the device opened, not read from the mixer.
 */
#include "engine/platform/sdl/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__  // the browser has no ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr int kFrequency = 44100;  // Hz
constexpr int kOutputChannels = 2;
constexpr int kMixerChannels = 32;
constexpr int kBufferFrames = 512;  // 11.6 ms: a sound starts within the frame that asked for it

// Maps a gain to the mixer's 0 to 128: 0.5 gives 64, and 1.7 is clamped to 1 and gives 128.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

#ifndef __EMSCRIPTEN__
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

/// While it lives, ALSA's library keeps its messages to itself: SDL tries its drivers and devices in
/// turn, and a machine without a sound card would get a page of ALSA's complaints on stderr before
/// the one line that says what happened (the caller's, from the error thrown).
struct QuietAlsa {
    QuietAlsa() { snd_lib_error_set_handler(&IgnoreAlsaMessage); }
    // A null handler puts ALSA's default one back; the setting is global to the library, so it
    // lasts only as long as this object.
    ~QuietAlsa() { snd_lib_error_set_handler(nullptr); }
    QuietAlsa(const QuietAlsa&) = delete;
    QuietAlsa& operator=(const QuietAlsa&) = delete;
};
#else
struct QuietAlsa {
    QuietAlsa() {}  // nothing to keep quiet: the browser's sound has no ALSA
};
#endif
} // namespace

SdlAudioBackend::SdlAudioBackend() {
    QuietAlsa quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        // The message is copied before the cleanup call can change it. The destructor does not run
        // when a constructor throws, so the subsystem is closed by hand.
        std::string error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("SDL_mixer: cannot open the audio device: " + error);
    }
    // The device may open with other settings than those requested; ChunkOf converts to the ones
    // reported here.
    Mix_QuerySpec(&_frequency, &_format, &_channelsOut);
    _channels.resize(static_cast<size_t>(Mix_AllocateChannels(kMixerChannels)));
    _opened = std::chrono::steady_clock::now();
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels stop before their chunks are freed. Mix_FreeChunk leaves the sample bytes alone,
    // since they belong to the vectors in _chunks, which outlive this body.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : _chunks) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

double SdlAudioBackend::RealNow() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _opened).count();
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const std::shared_ptr<AudioClip>& clip) {
    // Entries stay until the backend is destroyed. A failed conversion is not stored, so the next
    // Play of that clip tries again.
    if (auto it = _chunks.find(clip.get()); it != _chunks.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), _format,
                          static_cast<Uint8>(_channelsOut), _frequency) < 0) {
        Log::Error("SDL audio: cannot convert clip \"{}\": {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    Chunk chunk{clip, {}, nullptr};
    const size_t bytes = clip->samples().size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest intermediate result: 1000
    // mono samples at 22050 Hz take 2000 bytes but become about 8000 as 44100 Hz stereo.
    chunk.data.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(chunk.data.data(), clip->samples().data(), bytes);
    cvt.buf = chunk.data.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("SDL audio: cannot convert clip \"{}\": {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    chunk.data.resize(static_cast<size_t>(cvt.len_cvt));
    // The chunk points into data without copying it, so data must not be reallocated from here on.
    chunk.chunk = Mix_QuickLoad_RAW(chunk.data.data(), static_cast<Uint32>(chunk.data.size()));
    if (!chunk.chunk) {
        Log::Error("SDL audio: cannot load clip \"{}\": {}", clip->name(), Mix_GetError());
        return nullptr;
    }
    // Moving the vector hands over its buffer, so the chunk's pointer stays valid inside the map.
    return _chunks.emplace(clip.get(), std::move(chunk)).first->second.chunk;
}

VoiceId SdlAudioBackend::Play(const std::shared_ptr<AudioClip>& clip, float gain, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return 0;
    // Paused channels still count as playing, so a paused voice keeps its channel.
    int channel = 0;
    while (channel < static_cast<int>(_channels.size()) && Mix_Playing(channel)) ++channel;
    if (channel == static_cast<int>(_channels.size())) {
        Log::Warning("SDL audio: all {} channels are busy; \"{}\" is not played", _channels.size(), clip->name());
        return 0;
    }
    // The volume goes first: a channel starts at the volume it has.
    Mix_Volume(channel, MixVolume(gain));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Error("SDL audio: cannot play \"{}\": {}", clip->name(), Mix_GetError());
        return 0;
    }
    // A voice started during a pause is held at once; its start is taken from the stopped clock,
    // so its position stays 0 until ResumeAll.
    if (_playback.paused()) Mix_Pause(channel);
    const VoiceId voice = _next++;
    _channels[static_cast<size_t>(channel)] = Channel{voice, clip.get(), loop, _playback.Now(RealNow())};
    return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    // Zero is what Play returns on failure and also what unused slots hold, so it must not reach
    // the search.
    if (!voice) return -1;
    // A slot keeps its voice after the sound ends, so a match counts only while the mixer still
    // plays that channel.
    for (size_t i = 0; i < _channels.size(); ++i)
        if (_channels[i].voice == voice) return Mix_Playing(static_cast<int>(i)) ? static_cast<int>(i) : -1;
    return -1;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    if (int channel = ChannelOf(voice); channel >= 0) Mix_Volume(channel, MixVolume(gain));
}

void SdlAudioBackend::PauseAll() {
    // The clock and the channels pause together; otherwise positions would run on while the sound
    // stands still.
    _playback.Pause(RealNow());
    Mix_Pause(-1);
}

void SdlAudioBackend::ResumeAll() {
    _playback.Resume(RealNow());
    Mix_Resume(-1);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const { return ChannelOf(voice) >= 0; }

double SdlAudioBackend::Position(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    if (channel < 0) return 0;
    const Channel& c = _channels[static_cast<size_t>(channel)];
    // The raw clip pointer is valid because _chunks holds a shared_ptr to every clip that was
    // played.
    return AudioClock::Position(_playback.Now(RealNow()) - c.start, c.clip->length(), c.loop);
}

} // namespace engine
