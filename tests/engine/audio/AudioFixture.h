#pragma once
// AudioFixture: a world with a content folder holding two tones and a mixer with nested groups,
// heard through the recording backend.
//
//   Master ─┬─ Sound ── Effects      parameters: MasterVolume, SoundVolume,
//           └─ Music                             EffectsVolume (default -6.0206 dB: gain 0.5), MusicVolume
#include <gtest/gtest.h>

#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine::testing {

inline constexpr const char* kTestMixer = R"({
  "groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"}, {"name": "Effects", "parent": "Sound"},
             {"name": "Music", "parent": "Master"}],
  "parameters": [{"name": "MasterVolume", "group": "Master"}, {"name": "SoundVolume", "group": "Sound"},
                 {"name": "EffectsVolume", "group": "Effects", "default": -6.0206},
                 {"name": "MusicVolume", "group": "Music"}]})";

class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        world.app().contentPath = content.Path();
        content.Write("sounds/beep.wav", Wav(1, 8000, Tone(440, 0.5, 8000)));   // 0.5 s
        content.Write("sounds/coin.wav", Wav(2, 8000, Tone(880, 0.5, 8000)));   // stereo, 0.25 s
        content.Write("audio/Mixer.json", kTestMixer);
    }
    AudioSystem& audio() { return world.audio(); }
    RecordingAudioBackend& recording() { return dynamic_cast<RecordingAudioBackend&>(audio().backend()); }
    std::shared_ptr<AudioClip> Clip(const std::string& path) { return audio().LoadClip(path); }
    std::shared_ptr<AudioMixer> Mixer() { return audio().LoadMixer("audio/Mixer"); }
    std::shared_ptr<AudioMixerGroup> Group(const char* name) { return Mixer()->FindGroup(name); }
    /// A source on a new object, with this clip (none when empty) and output group (none when null).
    AudioSource* Source(const std::string& clipPath = "", const char* group = nullptr) {
        auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        if (!clipPath.empty()) source->clip = Clip(clipPath);
        if (group) source->outputAudioMixerGroup = Group(group);
        return source;
    }
    /// The log entries of one kind.
    std::vector<AudioLogEntry> Logged(AudioLogEntry::Kind kind) {
        std::vector<AudioLogEntry> out;
        for (const AudioLogEntry& e : recording().log())
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    TempFolder content;
    TestWorld world;
};

} // namespace engine::testing
