// The audio manager: its configuration and sources, the switches, sounds, repeats, music and fades.
#include <cmath>

#include "AudioGameFixture.h"
#include "engine/app/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace audiotest {
namespace {

using engine::LogLevel;

// Plays sounds and music through the audio manager and checks the mixer parameters, the voices
// that reach the recording backend and the source volumes frame by frame. Start writes the
// configuration and boots the services, so a stored session has to be written before it and
// everything else comes after. Played and StartGain look back over the backend's log since the
// last Forget, while Music1 and Music2 give the live sources. A frame lasts 1/16 s, so a fade of
// 0.25 s takes four frames and each expected volume can be worked out by hand.
class AudioManagerTest : public AudioGameFixture {
protected:
    // Loads the mixer by the path the configuration uses and relies on getting the one the manager
    // changes. The starting value of 1 is neither of the levels the tests expect (0 and -80), so a
    // failed lookup cannot pass for a right one.
    float Parameter(const char* name) {
        float value = 1;
        EXPECT_TRUE(world.audio().LoadMixer("audio/Mixer")->GetFloat(name, value)) << name;
        return value;
    }
    // Indexes Sources, which is empty when there is no audio object, so this needs a Start with a
    // usable configuration.
    engine::AudioSource* Music1() { return Sources()[1]; }
    engine::AudioSource* Music2() { return Sources()[2]; }
    static std::string ClipOf(const engine::AudioSource* source) { return source->clip ? source->clip->name() : ""; }
};

TEST_F(AudioManagerTest, InitialisingMakesThePersistentAudioObjectWithASoundSourceAndTwoLoopingMusicSources) {
    engine::LogCapture log;
    Start();
    engine::GameObject* audio = world.Find("Audio");
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->scene(), world.persistentScene());
    const std::vector<engine::AudioSource*> sources = Sources();
    // An ASSERT, because the lines below index the sources.
    ASSERT_EQ(sources.size(), 3u);
    EXPECT_FALSE(sources[0]->loop);
    EXPECT_EQ(sources[0]->outputAudioMixerGroup->name(), "Sound");
    for (engine::AudioSource* music : {sources[1], sources[2]}) {
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(music->outputAudioMixerGroup->name(), "Music");
        EXPECT_FALSE(music->isPlaying());
    }
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Sound: True", "Music: True"}));
    // With no stored session both switches are on. The parameters are in decibels, so 0 leaves the
    // level as it is; a switch that is off sets -80.
    EXPECT_EQ(Parameter("SoundVolume"), 0.0f);
    EXPECT_EQ(Parameter("MusicVolume"), 0.0f);
}

struct StoredSwitches {
    const char* session;  // the stored session's settings
    float sound, music;   // decibels after start-up
};

class AudioSwitches : public AudioManagerTest, public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(AudioSwitches, SetTheirParametersAtStartAndOnEveryChange) {
    const StoredSwitches& c = GetParam();
    // Has to be in place before Start, which reads the session. Switches the stored settings do
    // not name stay on, which is why the third case expects 0 for both.
    data.Write("session.json", std::string(R"({"LaunchedCount":3,"Settings":)") + c.session + "}");
    Start();
    EXPECT_EQ(Parameter("SoundVolume"), c.sound);
    EXPECT_EQ(Parameter("MusicVolume"), c.music);

    engine::LogCapture log;
    settings().SetSoundOn(true);
    settings().SetSoundOn(true);  // the same value changes nothing
    settings().SetMusicOn(false);
    settings().SetSoundOn(false);
    EXPECT_EQ(Parameter("SoundVolume"), -80.0f);
    EXPECT_EQ(Parameter("MusicVolume"), -80.0f);
    settings().SetMusicOn(true);
    EXPECT_EQ(Parameter("MusicVolume"), 0.0f);
    std::vector<std::string> expected;
    // A line is logged only for a real change, so the expected list depends on the start. With
    // sound at 0 and music at -80, switching sound on and music off changes nothing, and only
    // "Sound: False" and "Music: True" remain.
    if (c.sound != 0) expected.push_back("Sound: True");
    if (c.music == 0) expected.push_back("Music: False");
    expected.push_back("Sound: False");
    expected.push_back("Music: True");
    EXPECT_EQ(log.Texts(LogLevel::Info), expected);
}

INSTANTIATE_TEST_SUITE_P(Stored, AudioSwitches,
                         ::testing::Values(StoredSwitches{R"({"_soundOn":true,"_musicOn":false})", 0, -80},
                                           StoredSwitches{R"({"_soundOn":false,"_musicOn":true})", -80, 0},
                                           StoredSwitches{R"({"_notificationsOn":false})", 0, 0}));

TEST_F(AudioManagerTest, ASoundPlaysOnceAtItsVolumeOverThoseStillSoundingAndAnUnknownNameOnlyLogs) {
    Start();
    engine::LogCapture log;
    audio().PlaySound("click");
    world.Frames(1);
    audio().PlaySound("click");
    audio().PlaySound(world.audio().LoadClip("sounds/coin"));  // by the clip's name
    audio().PlaySound("gong");
    EXPECT_EQ(Played(), (std::vector<std::string>{"click@0", "click@1", "coin@1"}));
    EXPECT_EQ(recording().Playing().size(), 3u) << "one-shots overlap";
    // The configuration gives click 0.5 and names no volume for coin, which then plays at 1.
    EXPECT_FLOAT_EQ(StartGain("click"), 0.5f);
    EXPECT_FLOAT_EQ(StartGain("coin"), 1.0f);
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"There is no sound with name gong"});

    settings().SetSoundOn(false);  // heard at 0 from the next audio update on
    audio().PlaySound("coin");
    // StartGain reports the last matching voice, so this is the new coin and not the earlier one
    // that started at 1.
    EXPECT_EQ(StartGain("coin"), 0.0f);
}

TEST_F(AudioManagerTest, ALaterEntryOfTheSameNameWinsAndUnusableEntriesAreLeftOutWithAnError) {
    // Entries are looked up by the clip's name without its folder, so this file collides with
    // sounds/click and its 0.75 replaces the 0.25.
    content.Write("ui/click.wav", engine::testing::Wav(1, 8000, engine::testing::Tone(1000, 0.05, 8000)));
    engine::LogCapture log;
    Start(R"({"_soundMixerGroup": "audio/Mixer:Sound", "_musicMixerGroup": "audio/Mixer:Music",
              "_sounds": [{"_clip": "sounds/click", "_volume": 0.25}, {"_clip": "ui/click", "_volume": 0.75},
                          {"_clip": null}, {"_clip": "sounds/coin", "_volume": 1.5}],
              "_music": [{"_clip": "music/Sea", "_volume": -0.1}]})");
    audio().PlaySound("click");
    audio().PlaySound("coin");
    audio().PlayMusic("Sea");
    const std::vector<AudioLogEntry> entries = Logged();
    // Only click is heard: coin (1.5) and Sea (-0.1) were dropped for their volumes, not clamped
    // into range.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].clip, "click");
    EXPECT_FLOAT_EQ(entries[0].gain, 0.75f);
    std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Three errors come from reading the configuration, in file order and with indices counted
    // from zero, then one from each of the two plays that found no entry.
    ASSERT_EQ(errors.size(), 5u);
    EXPECT_NE(errors[0].find("AudioConfig.json: _sounds[2]._clip: no clip; the entry is left out"), std::string::npos);
    EXPECT_NE(errors[1].find("AudioConfig.json: _sounds[3]._volume: 1.500000 is outside 0 to 1"), std::string::npos);
    EXPECT_NE(errors[2].find("AudioConfig.json: _music[0]._volume: -0.100000 is outside 0 to 1"), std::string::npos);
    EXPECT_EQ(errors[3], "There is no sound with name coin");
    EXPECT_EQ(errors[4], "There is no music with name Sea");
}

struct BrokenConfig {
    const char* config;  // empty: no file
    const char* firstError;
};

class MissingAudioConfig : public AudioManagerTest, public ::testing::WithParamInterface<BrokenConfig> {};

TEST_P(MissingAudioConfig, MakesEveryPlayLogItsLineAndTheGamePlaysOn) {
    const BrokenConfig& c = GetParam();
    engine::LogCapture log;
    Start(c.config);
    EXPECT_EQ(world.Find("Audio"), nullptr);
    audio().PlaySound("click");
    audio().PlaySoundRepeating("coin", 0.25f, 1);
    audio().PlayMusic("Street");
    audio().PlayMusicFade("Sea", 1);
    audio().PlayMusicCrossFade("Neon", 1);
    settings().SetMusicOn(false);
    // Gives anything the calls above might have started time to log or play before the checks.
    world.Frames(10);
    const std::vector<std::string> errors = log.Texts(LogLevel::Error);
    // Guards the errors.end() - 6 below, which needs at least six entries.
    ASSERT_GE(errors.size(), 6u);
    EXPECT_NE(errors.front().find(c.firstError), std::string::npos) << errors.front();
    // The last six lines are the same in both cases: one for the missing list, then one per play
    // call. A configuration naming a missing sound file logs that error ahead of them, so the
    // front is checked separately.
    EXPECT_EQ(std::vector<std::string>(errors.end() - 6, errors.end()),
              (std::vector<std::string>{"Can't find audio list", "There is no sound with name click",
                                        "There is no sound with name coin", "There is no music with name Street",
                                        "There is no music with name Sea", "There is no music with name Neon"}));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Music: False"));
    EXPECT_TRUE(Logged().empty());
}

INSTANTIATE_TEST_SUITE_P(Configs, MissingAudioConfig,
                         ::testing::Values(BrokenConfig{"", "Can't find audio list"},
                                           BrokenConfig{R"({"_sounds": [{"_clip": "sounds/none"}]})",
                                                        "sounds/none.wav: missing sound file"}));

TEST_F(AudioManagerTest, ARepeatingSoundSpreadsItsPlaysOverItsTimeInGameTime) {
    Start();
    audio().PlaySoundRepeating("coin", 1.0f, 4);  // at 0, 0.25, 0.5 and 0.75 s: frames 0, 4, 8, 12
    world.Frames(20);
    EXPECT_EQ(Played(), (std::vector<std::string>{"coin@0", "coin@4", "coin@8", "coin@12"}));

    Forget();
    audio().PlaySoundRepeating("coin", 1.0f, 0);
    world.Frames(20);
    EXPECT_TRUE(Played().empty());

    // Paused, the waits stand still: the second play waits for the game to go on.
    audio().PlaySoundRepeating("click", 0.5f, 2);
    world.Frames(1);
    engine::Time::SetTimeScale(0);
    world.Frames(20);
    engine::Time::SetTimeScale(1);
    world.Frames(4);
    // The wait is 0.5 / 2 = 0.25 s of game time, or four frames. One passes before the pause, the
    // twenty paused ones do not count and three follow, so the second play comes at 40 + 1 + 20 +
    // 3 = 64 and not at 44.
    EXPECT_EQ(Played(), (std::vector<std::string>{"click@40", "click@64"}));
}

TEST_F(AudioManagerTest, PlayMusicStartsATrackAtFullVolumeOnThePlayingSourceOnce) {
    Start();
    audio().PlayMusic("Street");
    engine::AudioSource* playing = Music2();  // the cross-fade counts the second source as playing at first
    EXPECT_TRUE(playing->isPlaying());
    EXPECT_EQ(ClipOf(playing), "Street");
    EXPECT_EQ(playing->volume, 1.0f) << "not the entry's 0.8";
    EXPECT_FALSE(Music1()->isPlaying());
    world.Frames(3);
    audio().PlayMusic("Street");  // already playing there
    EXPECT_EQ(Played(), std::vector<std::string>{"Street@0"});
    audio().PlayMusic("Sea");  // replaces it on the same source
    EXPECT_EQ(ClipOf(playing), "Sea");
    // The replaced track's voice has ended; music on one source does not overlap as one-shots do.
    EXPECT_EQ(recording().Playing().size(), 1u);
}

TEST_F(AudioManagerTest, AFadeTakesTheVolumeDownFromOneThenTheNewTrackUpToJustUnderItsVolume) {
    Start();
    audio().PlayMusic("Sea");
    engine::AudioSource* source = Music2();
    source->volume = 0.3f;  // the fade-out starts from 1 whatever the volume was
    audio().PlayMusicFade("Street", 0.25f);  // four frames out, four in; Street's volume is 0.8
    // The first sample is taken before any frame runs, so index i holds the state after i frames.
    std::vector<float> volumes{source->volume};
    std::vector<std::string> clips{ClipOf(source)};
    for (int i = 0; i < 9; ++i) {
        world.Frames(1);
        volumes.push_back(source->volume);
        clips.push_back(ClipOf(source));
    }
    // Each frame is a quarter of the 0.25 s. The volume falls by 0.25 a frame to 0, where the clip
    // changes, then rises by 0.8 / 4 = 0.2. The step that would reach 0.8 is not set, so it stays
    // at 0.8 * 3/4 = 0.6; another frame length would leave another final volume.
    const std::vector<float> expected = {1, 0.75f, 0.5f, 0.25f, 0, 0.2f, 0.4f, 0.6f, 0.6f, 0.6f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_FLOAT_EQ(volumes[i], expected[i]) << "frame " << i;
    EXPECT_EQ(clips, (std::vector<std::string>{"Sea", "Sea", "Sea", "Sea", "Street", "Street", "Street", "Street",
                                               "Street", "Street"}));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(Music1()->isPlaying());

    // No transition time: the clip changes at once and the volume stays.
    audio().PlayMusicFade("Neon", 0);
    EXPECT_EQ(ClipOf(source), "Neon");
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
    // The track already there: nothing.
    Forget();
    // Neon's own volume is 0.5, so a fade that did start would move the 0.6 left here.
    audio().PlayMusicFade("Neon", 1);
    world.Frames(3);
    EXPECT_TRUE(Played().empty());
    EXPECT_FLOAT_EQ(source->volume, 0.6f);
}

TEST_F(AudioManagerTest, ACrossFadeMovesFromThePlayingSourceToTheOtherAndTogglesBetweenThem) {
    Start();
    audio().PlayMusicCrossFade("Street", 0.25f);  // from source 2 (silent) to source 1, up to 0.8
    engine::AudioSource* first = Music1();
    engine::AudioSource* second = Music2();
    std::vector<float> in, out;
    for (int i = 0; i < 6; ++i) {
        in.push_back(first->volume);
        out.push_back(second->volume);
        world.Frames(1);
    }
    // The incoming source climbs by 0.2 a frame towards 0.8 while the outgoing one falls by 0.25
    // from its volume of 1. Both ramps end in the fourth frame without setting their last step, so
    // they stay at 0.6 and 0.25; the outgoing source is silent because it is stopped, not because
    // its volume reached 0.
    const std::vector<float> expectedIn = {0, 0.2f, 0.4f, 0.6f, 0.6f, 0.6f};
    const std::vector<float> expectedOut = {1, 0.75f, 0.5f, 0.25f, 0.25f, 0.25f};
    for (size_t i = 0; i < expectedIn.size(); ++i) {
        EXPECT_FLOAT_EQ(in[i], expectedIn[i]) << "frame " << i;
        EXPECT_FLOAT_EQ(out[i], expectedOut[i]) << "frame " << i;
    }
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FALSE(second->isPlaying());
    EXPECT_EQ(ClipOf(first), "Street");

    // The same track on the playing source: nothing happens, the flag stays.
    audio().PlayMusicCrossFade("Street", 0.25f);
    world.Frames(5);
    EXPECT_FALSE(second->isPlaying());

    // Back to source 2; the outgoing one starts from its volume now (0.6).
    audio().PlayMusicCrossFade("Sea", 0.5f);
    // Four of the eight frames in 0.5 s: the outgoing source is at 0.6 * (1 - 4/8) = 0.3, and the
    // incoming one at 4/8 of Sea's volume, which is 1 as none is configured.
    world.Frames(4);
    EXPECT_FLOAT_EQ(first->volume, 0.3f);
    EXPECT_FLOAT_EQ(second->volume, 0.5f);
    // Nine frames in all, one more than the fade needs, so the outgoing source has been stopped.
    world.Frames(5);
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(ClipOf(second), "Sea");

    // PlayMusic and the fade act on the source the cross-fade moved to.
    audio().PlayMusic("Neon");
    EXPECT_EQ(ClipOf(second), "Neon");
    EXPECT_FALSE(first->isPlaying());

    // No transition time: the new track starts at its source's previous volume, the old one stops.
    first->volume = 0.4f;
    audio().PlayMusicCrossFade("Street", 0);
    EXPECT_TRUE(first->isPlaying());
    EXPECT_FLOAT_EQ(first->volume, 0.4f);
    EXPECT_FALSE(second->isPlaying());
}

TEST_F(AudioManagerTest, FadesStandStillWhileTheGameIsPaused) {
    Start();
    audio().PlayMusicCrossFade("Sea", 0.5f);
    world.Frames(2);
    // Two of the eight frames are done, so the fade is caught part-way, at 2/8.
    const float before = Music1()->volume;
    engine::Time::SetTimeScale(0);
    world.Frames(10);
    EXPECT_FLOAT_EQ(Music1()->volume, before);
    engine::Time::SetTimeScale(1);
    // Six frames of the fade remain, so ten run past its end. A fade that had counted the paused
    // frames would already have been over at the check above.
    world.Frames(10);
    EXPECT_FLOAT_EQ(Music1()->volume, 0.875f);  // just under Sea's 1: the last step set
    EXPECT_FALSE(Music2()->isPlaying());
}

} // namespace
} // namespace audiotest
