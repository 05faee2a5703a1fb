/*
 * Keeps a table that ties each handle held by a source to a voice id of the current backend, and
 * shares loaded clips and mixers by content path. A source starts a voice here and later stops or
 * queries it by handle, and each such call looks the handle up and passes its backend id on.
 * LateStep runs over the same table, so a voice stays listed until it is stopped, found ended, or
 * the backend is replaced.
 */
#include "engine/audio/AudioSystem.h"

#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavFile.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ContentPath.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"

namespace engine {

AudioSystem::AudioSystem(ObjectWorld& world, Resources& resources)
    : _world(world), _resources(resources), _backend(std::make_unique<RecordingAudioBackend>(world.time())) {
    world.app().pauseChanged.Subscribe(this, &AudioSystem::OnApplicationPause);
}

AudioSystem::~AudioSystem() { _world.app().pauseChanged.Unsubscribe(this, &AudioSystem::OnApplicationPause); }

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Backend ids mean nothing to another backend, so the voices are stopped and dropped before
    // the swap. _nextHandle keeps counting, so a handle from before the swap finds no voice.
    for (const Voice& v : _voices) _backend->Stop(v.backendVoice);
    _voices.clear();
    _backend = std::move(backend);
    // pauseChanged reports changes only, so a backend set during a pause has to be told here.
    if (_world.app().isPaused) _backend->PauseAll();
}

void AudioSystem::OnApplicationPause(bool paused) {
    if (paused)
        _backend->PauseAll();
    else
        _backend->ResumeAll();
}

// ---- content ---------------------------------------------------------------------------------------

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view contentPath) {
    if (auto it = _clips.find(contentPath); it != _clips.end()) return it->second;
    const std::filesystem::path path(contentPath);
    const std::string file = ContentFile(_world.app().contentPath, contentPath, ".wav");
    // A throw here leaves the cache untouched, so a later call tries the file again.
    auto clip = std::make_shared<AudioClip>(ReadWavFile(file, path.filename().string(), std::string(contentPath)));
    _clips.emplace(std::string(contentPath), clip);
    return clip;
}

std::shared_ptr<AudioMixer> AudioSystem::LoadMixer(std::string_view contentPath) {
    if (auto it = _mixers.find(contentPath); it != _mixers.end()) return it->second;
    const std::string file = _resources.FilePath(contentPath);
    std::optional<Json> json = ReadJsonFile(file);
    if (!json) throw DataError(file, "", "missing mixer file");
    auto mixer = AudioMixer::FromJson(*json, file, std::string(contentPath));
    _mixers.emplace(std::string(contentPath), mixer);
    return mixer;
}

// ---- voices ----------------------------------------------------------------------------------------

AudioSystem::VoiceHandle AudioSystem::StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                                                 float volumeScale, bool loop) {
    const float gain = source.EffectiveGain(volumeScale);
    const VoiceId voice = _backend->Play(clip, gain, loop);
    // A failed start uses up no handle and leaves no entry.
    if (!voice) return 0;
    _voices.push_back(Voice{_nextHandle, voice, source.Id(), Ref<AudioSource>(&source), volumeScale, gain});
    return _nextHandle++;
}

// The pointer refers into _voices, so it holds only until a voice is added or removed.
const AudioSystem::Voice* AudioSystem::Find(VoiceHandle handle) const {
    for (const Voice& v : _voices)
        if (v.handle == handle) return &v;
    return nullptr;
}

void AudioSystem::StopVoice(VoiceHandle handle) {
    std::erase_if(_voices, [&](const Voice& v) {
        if (v.handle != handle) return false;
        _backend->Stop(v.backendVoice);
        return true;
    });
}

void AudioSystem::StopVoicesOf(const AudioSource& source) {
    // Matches on the stored id rather than the Ref, which no longer leads to a source that is
    // gone.
    std::erase_if(_voices, [&](const Voice& v) {
        if (v.owner != source.Id()) return false;
        _backend->Stop(v.backendVoice);
        return true;
    });
}

bool AudioSystem::IsPlaying(VoiceHandle handle) const {
    const Voice* v = Find(handle);
    return v && _backend->IsPlaying(v->backendVoice);
}

double AudioSystem::Position(VoiceHandle handle) const {
    const Voice* v = Find(handle);
    return v ? _backend->Position(v->backendVoice) : 0.0;
}

void AudioSystem::LateStep() {
    std::erase_if(_voices, [&](Voice& v) {
        // Ended voices go first, so the source and gain are looked up only for voices still
        // playing.
        if (!_backend->IsPlaying(v.backendVoice)) return true;
        AudioSource* source = v.source.Get();
        if (!source) {
            _backend->Stop(v.backendVoice);
            return true;
        }
        const float gain = source->EffectiveGain(v.volumeScale);
        // Compares with the last gain sent, so an unchanged voice costs no backend call.
        if (gain != v.gain) {
            _backend->SetGain(v.backendVoice, gain);
            v.gain = gain;
        }
        return false;
    });
}

} // namespace engine
