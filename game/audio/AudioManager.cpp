/*
 * Plays configured sounds and music by clip name and keeps the mixer in step with the session's
 * switches. Initialize needs Game::Session to exist; it loads the configuration into two name
 * tables and creates one source for sounds and two for music. Only one music source counts as the
 * playing one, chosen by _firstMusicPlaying, and a cross-fade swaps them. Fades and repeats are
 * routines that run on the application handler, so they check their sources again after waiting.
 */
#include "game/audio/AudioManager.h"

#include <functional>

#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/data/Resources.h"
#include "game/app/Game.h"
#include "game/audio/AudioConfig.h"

namespace Sources {

namespace {

constexpr const char* AUDIO_CONFIG_PATH = "AudioConfig";

/// Sets a switch's mixer parameter: 0 dB when on, silence when off.
void SetSwitchVolume(const std::shared_ptr<engine::AudioMixerGroup>& group, const char* parameter, bool isOn) {
    // The group is null when the configuration did not load or names none; the switch then has
    // nothing to act on.
    if (!group) return;
    if (!group->audioMixer().SetFloat(parameter, isOn ? 0.0f : engine::kSilentDecibels))
        engine::Log::Error("Mixer \"{}\" has no parameter \"{}\"", group->audioMixer().contentPath(), parameter);
}

/// Puts each usable entry into the table under its clip's name (a later entry replaces an earlier
/// one); an entry without a clip or with a volume outside 0 to 1 is left out with an error.
void Fill(std::map<std::string, AudioData>& table, const std::vector<AudioData>& entries, const std::string& file,
          const std::string& list) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const AudioData& entry = entries[i];
        const std::string at = list + "[" + std::to_string(i) + "]";
        if (!entry.Clip()) {
            engine::Log::Error("{}", engine::DataError(file, at + "._clip", "no clip; the entry is left out").what());
            continue;
        }
        // Written as a negated range test so that NaN, for which both comparisons are false, is
        // rejected too.
        if (!(entry.Volume() >= 0 && entry.Volume() <= 1)) {
            engine::Log::Error("{}", engine::DataError(file, at + "._volume", std::to_string(entry.Volume()) +
                                                                               " is outside 0 to 1; the entry is left out")
                                         .what());
            continue;
        }
        table.insert_or_assign(entry.Clip()->name(), entry);
    }
}

/// Calls apply with t / transitionTime once per frame while t < transitionTime, t counting the game
/// time since the start from 0; ends early when apply returns false.
engine::Routine Ramp(float transitionTime, std::function<bool(float)> apply) {
    // With a transition of 1 second and frames of 0.25 seconds, apply gets 0, 0.25, 0.5 and 0.75.
    // A transition of zero or less skips the loop, so the division never sees a zero.
    for (float t = 0; t < transitionTime; t += engine::Time::deltaTime()) {
        if (!apply(t / transitionTime)) co_return;
        co_await engine::WaitFrame();
    }
}

} // namespace

void AudioManager::Initialize() {
    if (_initialized) return;
    // Set before the configuration is loaded, so a failed load is not tried again and the handlers
    // below are subscribed only once.
    _initialized = true;
    Game::Session->Settings.OnSoundChanged.Subscribe(this, &AudioManager::SetSoundIsOn);
    Game::Session->Settings.OnMusicChanged.Subscribe(this, &AudioManager::SetMusicIsOn);
    if (!LoadConfig()) return;
    CreateSources();
    // The events report changes only, so the stored switch values have to be applied once by hand.
    SetSoundIsOn(Game::Session->Settings.SoundOn());
    SetMusicIsOn(Game::Session->Settings.MusicOn());
}

bool AudioManager::LoadConfig() {
    engine::Resources& resources = engine::World::Current().resources();
    std::shared_ptr<AudioConfig> config;
    try {
        config = resources.Load<AudioConfig>(AUDIO_CONFIG_PATH);
    } catch (const engine::DataError& e) {
        // An unreadable configuration leaves config null and goes on into the same failure path as
        // a missing one.
        engine::Log::Error("{}", e.what());
    }
    if (!config) {
        engine::Log::Error("Can't find audio list");
        return false;
    }
    // CreateSources routes its sources to these groups, so they must be stored before it runs.
    _soundGroup = config->SoundMixerGroup();
    _musicGroup = config->MusicMixerGroup();
    const std::string file = resources.ResourceFilePath(AUDIO_CONFIG_PATH);
    Fill(_sounds, config->Sounds(), file, "_sounds");
    Fill(_music, config->Music(), file, "_music");
    return true;
}

void AudioManager::CreateSources() {
    engine::World& world = engine::World::Current();
    engine::GameObject* audio = world.CreateObject("Audio");
    // The sound source plays once, while the music sources loop; none of them starts by itself.
    auto add = [audio](bool loop, const std::shared_ptr<engine::AudioMixerGroup>& group) {
        auto* source = audio->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = loop;
        source->outputAudioMixerGroup = group;
        return source;
    };
    _soundSource = add(false, _soundGroup);
    _musicSource1 = add(true, _musicGroup);
    // The second music source lets a cross-fade play the old and the new clip at the same time.
    _musicSource2 = add(true, _musicGroup);
    // Keeps the sources when the boot scene is unloaded and levels change.
    world.MakePersistent(audio);
}

void AudioManager::SetSoundIsOn(bool isOn) {
    engine::Log::Info("Sound: {}", isOn ? "True" : "False");
    SetSwitchVolume(_soundGroup, "SoundVolume", isOn);
}

void AudioManager::SetMusicIsOn(bool isOn) {
    engine::Log::Info("Music: {}", isOn ? "True" : "False");
    SetSwitchVolume(_musicGroup, "MusicVolume", isOn);
}

// ---- sounds ----------------------------------------------------------------------------------------

void AudioManager::PlaySound(const std::string& soundName) {
    auto it = _sounds.find(soundName);
    if (it == _sounds.end()) {
        engine::Log::Error("There is no sound with name {}", soundName);
        return;
    }
    // The source is missing until CreateSources has run, and the request is then dropped.
    if (engine::AudioSource* source = _soundSource.Get()) source->PlayOneShot(it->second.Clip(), it->second.Volume());
}

// Only the clip's name counts: the clip and volume that play come from the table, and a clip that
// is not configured is reported as an error.
void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) { PlaySound(clip ? clip->name() : std::string()); }

void AudioManager::PlaySoundRepeating(const std::string& soundName, float time, int times) {
    StartRoutine(Repeating(soundName, time, times));
}

engine::Routine AudioManager::Repeating(std::string soundName, float time, int times) {
    for (int i = 0; i < times; ++i) {
        // Looked up again on each pass, since the service may have been reset while the routine
        // waited.
        if (Game::AudioManager) Game::AudioManager->PlaySound(soundName);
        // The time is spread over all plays: 3 seconds and 4 times give a wait of 0.75 seconds
        // after each, the last included. With times at zero or below the loop never runs, so
        // nothing is divided by zero.
        co_await engine::WaitSeconds(time / static_cast<float>(times));
    }
}

// ---- music -----------------------------------------------------------------------------------------

bool AudioManager::ShouldPlayMusic(const engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip) {
    // A request for the clip that is already playing is ignored, so asking for the same music
    // again does not restart it.
    return !source.isPlaying() || source.clip != clip;
}

const AudioData* AudioManager::FindMusic(const std::string& musicName) const {
    auto it = _music.find(musicName);
    if (it != _music.end()) return &it->second;
    engine::Log::Error("There is no music with name {}", musicName);
    return nullptr;
}

engine::Ref<engine::AudioSource> AudioManager::PlayingMusicSource() const {
    return _firstMusicPlaying ? _musicSource1 : _musicSource2;
}

void AudioManager::PlayMusic(const std::string& musicName) {
    const AudioData* entry = FindMusic(musicName);
    engine::AudioSource* source = PlayingMusicSource().Get();
    if (!entry || !source || !ShouldPlayMusic(*source, entry->Clip())) return;
    source->clip = entry->Clip();
    source->volume = 1.0f;
    source->Play();
}

void AudioManager::PlayMusicFade(const std::string& musicName, float transitionTime) {
    const AudioData* entry = FindMusic(musicName);
    engine::Ref<engine::AudioSource> source = PlayingMusicSource();
    if (!entry || !source || !ShouldPlayMusic(*source, entry->Clip())) return;
    // The entry is passed by value, so the routine does not depend on the table while it waits.
    StartRoutine(Fade(source, *entry, transitionTime));
}

void AudioManager::PlayMusicCrossFade(const std::string& musicName, float transitionTime) {
    const AudioData* entry = FindMusic(musicName);
    engine::Ref<engine::AudioSource> playing = PlayingMusicSource();
    if (!entry || !playing || !ShouldPlayMusic(*playing, entry->Clip())) return;
    StartRoutine(CrossFade(playing, _firstMusicPlaying ? _musicSource2 : _musicSource1, *entry, transitionTime));
    // From now on the incoming source is the playing one, so later music requests are compared
    // with the new clip and act on its source.
    _firstMusicPlaying = !_firstMusicPlaying;
}

engine::Routine AudioManager::Fade(engine::Ref<engine::AudioSource> source, AudioData entry, float transitionTime) {
    if (!source) co_return;
    if (!source->isPlaying()) source->Play();
    // Fades out from full volume: a quarter of the way through, the volume is 0.75. This and the
    // second ramp each take transitionTime, so the whole change lasts about twice as long.
    co_await Ramp(transitionTime, [source](float fraction) {
        if (!source) return false;
        source->volume = 1 - fraction;
        return true;
    });
    // The source may have been destroyed during the ramp, which ends early in that case.
    if (!source) co_return;
    source->Stop();
    source->clip = entry.Clip();
    source->Play();
    const float target = entry.Volume();
    // Fades in towards the entry's own volume: with a target of 0.8, halfway gives 0.4.
    co_await Ramp(transitionTime, [source, target](float fraction) {
        if (!source) return false;
        source->volume = fraction * target;
        return true;
    });
}

engine::Routine AudioManager::CrossFade(engine::Ref<engine::AudioSource> outgoing, engine::Ref<engine::AudioSource> incoming,
                                        AudioData entry, float transitionTime) {
    if (!outgoing || !incoming) co_return;
    incoming->clip = entry.Clip();
    incoming->Play();
    // Read before the ramp starts to change it, so the fade-out begins at the volume the source
    // really has.
    const float start = outgoing->volume;
    const float target = entry.Volume();
    co_await Ramp(transitionTime, [outgoing, incoming, start, target](float fraction) {
        if (!outgoing || !incoming) return false;
        // With a start of 1 and a target of 0.6, a quarter of the way gives 0.75 for the outgoing
        // source and 0.15 for the incoming one.
        outgoing->volume = (1 - fraction) * start;
        incoming->volume = target * fraction;
        return true;
    });
    // Checked alone, because the ramp also ends early when only the incoming source is gone, and
    // the old clip must still stop.
    if (outgoing) outgoing->Stop();
}

void AudioManager::StartRoutine(engine::Routine routine) {
    // The handler is null before start-up creates it and after the application quits; the routine
    // is then dropped with an error.
    if (IHostHandler* handler = Game::Handler())
        handler->StartRoutine(std::move(routine));
    else
        engine::Log::Error("AudioManager: no application handler to run its routine");
}

} // namespace Sources
