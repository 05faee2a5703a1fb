#pragma once
// AudioSystem: a world's audio (every world has one, made with it: engine/app/World.h). It holds the backend (a RecordingAudioBackend unless one is set:
// windowed runs install SdlAudioBackend with SetBackend), the world's clips and mixers (each
// loaded once per content path), and the voices sources have started. Each frame, after
// PostUpdate, it hands the backend every gain that changed (a source's volume or mute, a group
// parameter) and forgets voices that have ended or whose source was destroyed. Audio pauses while
// the application is paused.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/WorldSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;
class ObjectWorld;
class Resources;

class AudioSystem final : public WorldSystem {
public:
    /// A voice as sources hold it; never reused, also across backends; 0 is none.
    using VoiceHandle = uint64_t;

    /// The audio of world, with a recording backend; mixers load through resources.
    AudioSystem(ObjectWorld& world, Resources& resources);
    ~AudioSystem() override;

    /// Replaces the backend (SdlAudioBackend for windowed runs); voices of the old one stop.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *_backend; }

    /// The clip at a content path ("sounds/coin" → <content>/sounds/coin.wav, named "coin"),
    /// loaded once per world. Throws DataError naming the file when it is missing or malformed.
    std::shared_ptr<AudioClip> LoadClip(std::string_view contentPath);
    /// The mixer at a content path ("audio/MainMixer" → <content>/audio/MainMixer.json), loaded
    /// once per world. Throws DataError naming the file (and the path inside it).
    std::shared_ptr<AudioMixer> LoadMixer(std::string_view contentPath);

    // ---- voices, for AudioSource ------------------------------------------------------------------
    /// Starts clip for source, heard at source.EffectiveGain(volumeScale) from now on; returns a
    /// handle for the calls below (0 when the backend could not start it).
    VoiceHandle StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volumeScale, bool loop);
    /// Stops one voice.
    void StopVoice(VoiceHandle voice);
    /// Stops every voice started for source (also once it is destroyed).
    void StopVoicesOf(const AudioSource& source);
    /// True while the voice sounds.
    bool IsPlaying(VoiceHandle voice) const;
    /// Seconds into its clip the voice has played.
    double Position(VoiceHandle voice) const;

    /// Pushes changed gains into the backend and forgets finished voices.
    void LateStep() override;

private:
    struct Voice {
        VoiceHandle handle;
        VoiceId backendVoice;
        ObjectId owner;            // the source, also once it is destroyed
        Ref<AudioSource> source;
        float volumeScale;
        float gain;                // last gain handed to the backend
    };
    const Voice* Find(VoiceHandle handle) const;
    void OnApplicationPause(bool paused);

    ObjectWorld& _world;
    Resources& _resources;
    std::unique_ptr<AudioBackend> _backend;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clips;
    std::map<std::string, std::shared_ptr<AudioMixer>, std::less<>> _mixers;
    std::vector<Voice> _voices;
    VoiceHandle _nextHandle = 1;
};

} // namespace engine
