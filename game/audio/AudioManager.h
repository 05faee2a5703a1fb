#pragma once
// AudioManager: plays named sound effects and named music. The entries come from the audio
// configuration (the resource "AudioConfig"); an entry's name is its clip's name. Sound effects play
// as overlapping one-shots on one source; music plays on two looping sources so that one track can
// cross-fade into another. The session's sound and music switches set the mixer parameters
// "SoundVolume" and "MusicVolume" (0 dB on, -80 dB off) at initialisation and on every change.
//
// Which music source the three music operations use: the cross-fade treats `_musicSource1` as the
// playing one while `_firstMusicPlaying` is set and `_musicSource2` while it is clear, and moves to
// the other; PlayMusic and PlayMusicFade act on that same playing source, so that each of the three
// replaces the music that is heard instead of starting a second track beside it.
//
// Unknown names log "There is no sound with name <name>" / "There is no music with name <name>"
// and play nothing (the fades and the cross-fade check the name too). A missing configuration logs
// "Can't find audio list": nothing is loaded and no sources exist, so every play logs its line;
// the switches still log their lines but have no mixer to set.
//
// The fade, cross-fade and repeating routines run on the application handler and advance in game
// time: they stand still while the game is paused.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioData.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
} // namespace engine

namespace Sources {

class AudioManager {
public:
    /// Starts with empty tables; nothing plays until Initialize.
    AudioManager() = default;

    /// Subscribes to the switches, loads the configuration, creates the persistent object "Audio"
    /// with its three sources and applies the switches. Called by the first loading step (and by
    /// a scene's music when the run started without the boot scene); later calls do nothing.
    void Initialize();
    /// True once Initialize has run.
    bool IsInitialized() const { return _initialized; }

    /// Plays a sound effect once at its entry's volume, over any that still sound.
    void PlaySound(const std::string& soundName);
    /// PlaySound of the clip's name.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    /// Plays a sound `times` times, one every time / times seconds of game time, starting now.
    void PlaySoundRepeating(const std::string& soundName, float time, int times);
    /// Plays a track at once on the playing music source at volume 1 (not the entry's); nothing
    /// happens when that source already plays it.
    void PlayMusic(const std::string& musicName);
    /// On the playing music source: fades the music there out over transitionTime seconds, then the
    /// track in over as long up to its entry's volume. Nothing happens when it already plays it.
    void PlayMusicFade(const std::string& musicName, float transitionTime);
    /// Starts the track on the other music source and cross-fades to it over transitionTime
    /// seconds; nothing happens when the playing source already plays it.
    void PlayMusicCrossFade(const std::string& musicName, float transitionTime);

private:
    void SetSoundIsOn(bool isOn);
    void SetMusicIsOn(bool isOn);
    /// True when the source does not play or plays another clip.
    static bool ShouldPlayMusic(const engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip);
    /// The entry of a music name, or nullptr after logging the error line.
    const AudioData* FindMusic(const std::string& musicName) const;
    /// The music source the cross-fade regards as playing (see the top of this file).
    engine::Ref<engine::AudioSource> PlayingMusicSource() const;
    /// Reads the configuration into the groups and tables; false (after its error lines) when missing.
    bool LoadConfig();
    void CreateSources();
    static void StartRoutine(engine::Routine routine);
    static engine::Routine Repeating(std::string soundName, float time, int times);
    static engine::Routine Fade(engine::Ref<engine::AudioSource> source, AudioData entry, float transitionTime);
    static engine::Routine CrossFade(engine::Ref<engine::AudioSource> outgoing, engine::Ref<engine::AudioSource> incoming,
                                     AudioData entry, float transitionTime);

    std::shared_ptr<engine::AudioMixerGroup> _soundGroup;
    std::shared_ptr<engine::AudioMixerGroup> _musicGroup;
    std::map<std::string, AudioData> _sounds;
    std::map<std::string, AudioData> _music;
    engine::Ref<engine::AudioSource> _soundSource;
    engine::Ref<engine::AudioSource> _musicSource1;
    engine::Ref<engine::AudioSource> _musicSource2;
    bool _firstMusicPlaying = false;
    bool _initialized = false;
};

} // namespace Sources
