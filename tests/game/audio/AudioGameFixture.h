#pragma once
// AudioGameFixture: the game's services started as the boot does (the hub, the handler's host, the
// audio manager's initialisation) in a world of 1/16 s frames, with a content folder holding a
// mixer, two sounds and three tracks, heard through the recording backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/WavBytes.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/SceneManager.h"
#include "game/app/Game.h"
#include "game/platform/OutsideServices.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace audiotest {

using engine::AudioLogEntry;

inline constexpr double kFrame = 0.0625;  // sums of frame deltas stay exact

inline constexpr const char* kMixer = R"({"groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"},
    {"name": "Music", "parent": "Master"}],
  "parameters": [{"name": "SoundVolume", "group": "Sound"}, {"name": "MusicVolume", "group": "Music"}]})";

/// Sounds "click" (volume 0.5) and "coin"; tracks "Street" (0.8), "Sea" and "Neon".
inline constexpr const char* kConfig = R"({"_soundMixerGroup": "audio/Mixer:Sound", "_musicMixerGroup": "audio/Mixer:Music",
  "_sounds": [{"_clip": "sounds/click", "_volume": 0.5}, {"_clip": "sounds/coin"}],
  "_music": [{"_clip": "music/Street", "_volume": 0.8}, {"_clip": "music/Sea"}, {"_clip": "music/Neon", "_volume": 0.5}]})";

class AudioGameFixture : public ::testing::Test {
protected:
    AudioGameFixture() : world(kFrame) {}
    void SetUp() override {
        Reset();
        world.app().contentPath = content.Path();
        world.app().dataFolder = data.Path();
        content.Write("audio/Mixer.json", kMixer);
        for (const char* sound : {"sounds/click", "sounds/coin"})
            content.Write(std::string(sound) + ".wav", engine::testing::Wav(1, 8000, engine::testing::Tone(880, 0.1, 8000)));
        for (const char* track : {"music/Street", "music/Sea", "music/Neon"})
            content.Write(std::string(track) + ".wav", engine::testing::Wav(1, 8000, engine::testing::Tone(220, 2, 8000)));
    }
    void TearDown() override { Reset(); }
    static void Reset() {
        Sources::Game::ResetStatics();
        Sources::Platform::OutsideServices::ResetStatics();
    }
    /// Writes the audio configuration (none when empty) and starts the services; without the boot,
    /// the audio manager is left uninitialised.
    void Start(const std::string& config = kConfig, bool boot = true) {
        if (!config.empty()) content.Write("resources/AudioConfig.json", config);
        Sources::Game::Initialize();
        Sources::Game::SceneReady();
        if (boot) Sources::Game::AudioManager->Initialize();
    }
    Sources::AudioManager& audio() { return *Sources::Game::AudioManager; }
    Sources::Settings& settings() { return Sources::Game::Session->Settings; }
    engine::RecordingAudioBackend& recording() {
        return dynamic_cast<engine::RecordingAudioBackend&>(world.audio().backend());
    }
    /// The audio object's sources: the sound source, music source 1, music source 2.
    std::vector<engine::AudioSource*> Sources() {
        engine::GameObject* audio = world.Find("Audio");
        return audio ? audio->GetComponents<engine::AudioSource>() : std::vector<engine::AudioSource*>{};
    }
    /// Loads a scene of these comma-separated JSON objects in place of what was loaded.
    void LoadScene(const std::string& objects) {
        const std::string path = "scenes/Scene" + std::to_string(_scenes.size());
        content.Write(path + ".json", R"({"objects": [)" + objects + "]}");
        _scenes.push_back(path);
        world.sceneManager().SetBuildList(_scenes);
        world.sceneManager().LoadScene(static_cast<int>(_scenes.size()) - 1);
    }
    /// What the recording backend logged since Forget.
    std::vector<AudioLogEntry> Logged() {
        const std::vector<AudioLogEntry>& log = recording().log();
        return std::vector<AudioLogEntry>(log.begin() + static_cast<long>(std::min(_forgotten, log.size())), log.end());
    }
    /// Leaves what was logged so far out of Logged and Played.
    void Forget() { _forgotten = recording().log().size(); }
    /// "<clip>@<frame>" of every voice started since Forget.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (const AudioLogEntry& e : Logged())
            if (e.kind == AudioLogEntry::Kind::Play) out.push_back(e.clip + "@" + std::to_string(e.frame));
        return out;
    }
    /// The gain the last voice of this clip was started at.
    float StartGain(const std::string& clip) {
        float gain = -1;
        for (const AudioLogEntry& e : Logged())
            if (e.kind == AudioLogEntry::Kind::Play && e.clip == clip) gain = e.gain;
        return gain;
    }

    engine::testing::TempFolder content, data;
    engine::testing::TestWorld world;

private:
    std::vector<std::string> _scenes;
    size_t _forgotten = 0;
};

} // namespace audiotest
