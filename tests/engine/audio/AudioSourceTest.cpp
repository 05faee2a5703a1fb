// Audio sources heard through the recording backend: real-time playback, loops, overlapping
// one-shots, gains through mixer groups, stopping with their object, and the log of what was heard.
#include <functional>

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/base/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"

namespace engine::testing {
namespace {

using Kind = AudioLogEntry::Kind;

class AudioSources : public AudioFixture {};

class PlaybackAtTimeScale : public AudioFixture, public ::testing::WithParamInterface<float> {};

TEST_P(PlaybackAtTimeScale, AClipStopsPlayingAfterItsLengthInRealTime) {
    // The scale changes game time only. At scale 0 game time stands still and at 3 it runs three
    // times as fast, yet the checks below are the same.
    world.time().timeScale = GetParam();
    AudioSource* source = Source("sounds/beep");
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    world.RunSeconds(0.45);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.45, 1e-6);

    // 0.45 + 0.1 = 0.55 s, just past the clip's 0.5 s.
    world.RunSeconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    // A clip that has run out reports time 0 and not its full length.
    EXPECT_EQ(source->time(), 0);
    EXPECT_TRUE(recording().Playing().empty());
    ASSERT_EQ(Logged(Kind::Play).size(), 1u);
    EXPECT_FALSE(Logged(Kind::Play)[0].loop);
}

// The cast drops fractions, so a scale of 0.5 would get the same name as 0, and test names must be
// unique.
INSTANTIATE_TEST_SUITE_P(AudioSources, PlaybackAtTimeScale, ::testing::Values(1.0f, 0.0f, 3.0f),
                         [](const auto& info) { return "TimeScale" + std::to_string(static_cast<int>(info.param)); });

TEST_F(AudioSources, ALoopingClipKeepsPlayingUntilStoppedAndItsTimeWraps) {
    AudioSource* source = Source("sounds/beep");
    source->loop = true;
    source->Play();
    world.RunSeconds(1.2);
    EXPECT_TRUE(source->isPlaying());
    // 1.2 s is two full rounds of the 0.5 s clip plus 0.2 s.
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    EXPECT_TRUE(Logged(Kind::Play)[0].loop);

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(Logged(Kind::Stop).size(), 1u);
    // The stop must carry the voice that the play started, since the voice is what links log
    // entries of one sound.
    EXPECT_EQ(Logged(Kind::Stop)[0].voice, Logged(Kind::Play)[0].voice);
}

TEST_F(AudioSources, OneShotsOverlapEachOtherAndTheClip) {
    AudioSource* source = Source("sounds/beep");
    // The clip is passed in directly. The source's own clip stays sounds/beep and has not been
    // started yet.
    source->PlayOneShot(Clip("sounds/coin"));
    EXPECT_FALSE(source->isPlaying()) << "one-shots are not the source's clip";
    world.Frames(3);
    source->PlayOneShot(Clip("sounds/coin"), 0.5f);
    source->Play();
    // The first one-shot is only three frames old, about 0.05 s of its 0.25 s, so it still sounds
    // beside the second one-shot and the clip.
    EXPECT_EQ(recording().Playing().size(), 3u);

    // Playing the clip again restarts it; the one-shots go on.
    world.Frames(3);
    source->Play();
    // Restarting stops the clip's old voice and starts a new one: one stop is logged and the count
    // stays at three.
    EXPECT_EQ(Logged(Kind::Stop).size(), 1u);
    EXPECT_EQ(recording().Playing().size(), 3u);
    EXPECT_NEAR(source->time(), 0, 1e-9);

    // The 0.25 s one-shots end; the 0.5 s clip still sounds.
    world.RunSeconds(0.3);
    // The clip was restarted just before, so it is 0.3 s into its 0.5 s while both one-shots are
    // past their end.
    EXPECT_EQ(recording().Playing().size(), 1u);
    EXPECT_TRUE(source->isPlaying());
}

// One row of the gain table. An expected value of 0 is checked exactly, so it stands for true
// silence.
struct GainCase {
    const char* name;
    float volume, volumeScale;
    bool mute;
    const char* group;    // nullptr: no output group
    float soundDecibels;  // the "SoundVolume" parameter
    float expected;
};

class EffectiveGains : public AudioFixture, public ::testing::WithParamInterface<GainCase> {};

TEST_P(EffectiveGains, AreVolumeTimesScaleTimesTheGroupGain) {
    const GainCase c = GetParam();
    // The parameter is set before the sound starts, so the starting gain must already include it
    // without waiting for a frame.
    Mixer()->SetFloat("SoundVolume", c.soundDecibels);
    // The source gets no clip of its own, so the one-shot below is the only voice and Playing()[0]
    // is certain to be it.
    AudioSource* source = Source("", c.group);
    source->volume = c.volume;
    source->mute = c.mute;
    source->PlayOneShot(Clip("sounds/beep"), c.volumeScale);
    ASSERT_EQ(recording().Playing().size(), 1u);
    const float gain = recording().Gain(recording().Playing()[0]);
    if (c.expected == 0)
        EXPECT_EQ(gain, 0.0f);
    else
        EXPECT_NEAR(gain, c.expected, 1e-6f);
    // The play entry holds the full product, not just the source's volume.
    EXPECT_EQ(Logged(Kind::Play)[0].gain, gain);
}

// EverythingAtOnce multiplies volume 0.8, scale 0.5, the Effects default of 0.5 and Sound at -20
// dB, which is 0.1: together 0.02. A volume of 1.5 counts as 1. In OtherGroupUntouched the silent
// Sound group leaves Music alone, so only the volume of 0.5 counts.
INSTANTIATE_TEST_SUITE_P(
    AudioSources, EffectiveGains,
    ::testing::Values(GainCase{"NoGroup", 0.6f, 0.5f, false, nullptr, 0, 0.3f},
                      GainCase{"NestedGroups", 1, 1, false, "Effects", 0, 0.5f},
                      GainCase{"EverythingAtOnce", 0.8f, 0.5f, false, "Effects", -20, 0.02f},
                      GainCase{"VolumeAboveOneCountsAsOne", 1.5f, 1, false, "Sound", 0, 1},
                      GainCase{"Muted", 1, 1, true, "Sound", 0, 0},
                      GainCase{"ParentGroupSilent", 1, 1, false, "Effects", -80, 0},
                      GainCase{"OtherGroupUntouched", 0.5f, 1, false, "Music", -80, 0.5f}),
    [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

TEST_F(AudioSources, VolumeParametersReachPlayingVoicesAtTheEndOfTheFrame) {
    AudioSource* sound = Source("sounds/beep", "Sound");
    AudioSource* music = Source("sounds/coin", "Music");
    // Both sources loop so that neither voice can run out during the test; the gain entries then
    // come from the parameters alone.
    music->loop = true;
    sound->loop = true;
    sound->Play();
    music->Play();
    // The log is in the order of the calls, so entry 0 is the sound and entry 1 the music.
    const VoiceId soundVoice = Logged(Kind::Play)[0].voice, musicVoice = Logged(Kind::Play)[1].voice;

    Mixer()->SetFloat("SoundVolume", kSilentDecibels);
    // Setting a parameter does not touch voices at once; the voice still has its old gain until a
    // frame has run.
    EXPECT_EQ(recording().Gain(soundVoice), 1.0f);
    world.Frames(1);
    EXPECT_EQ(recording().Gain(soundVoice), 0.0f);
    EXPECT_EQ(recording().Gain(musicVoice), 1.0f);
    EXPECT_TRUE(sound->isPlaying()) << "silence does not stop a voice";

    Mixer()->SetFloat("SoundVolume", 0);
    Mixer()->SetFloat("MusicVolume", kSilentDecibels);
    world.Frames(1);
    EXPECT_EQ(recording().Gain(soundVoice), 1.0f);
    EXPECT_EQ(recording().Gain(musicVoice), 0.0f);

    world.Frames(5);  // nothing changed: nothing more is logged
    const std::vector<AudioLogEntry> gains = Logged(Kind::Gain);
    // One entry comes from frame 1, where the sound went silent. Two come from frame 2, where the
    // sound returned and the music went silent. The five idle frames add none.
    ASSERT_EQ(gains.size(), 3u);
    EXPECT_EQ(gains[0].voice, soundVoice);
    EXPECT_EQ(gains[0].frame, 1);
    EXPECT_EQ(gains[2].voice, musicVoice);
    EXPECT_EQ(gains[2].frame, 2);
    EXPECT_EQ(gains[2].gain, 0.0f);
}

TEST_F(AudioSources, TheLogRecordsPlaysGainChangesAndStopsWithFrameAndTime) {
    // At half speed the two clocks differ, so an entry that mixed them up would fail: frame 4 is
    // 4/60 s of real time but 4/120 s of game time.
    world.time().timeScale = 0.5f;
    AudioSource* source = Source("sounds/beep");
    world.Frames(2);
    source->Play();
    world.Frames(1);
    source->volume = 0.25f;
    world.Frames(1);
    source->mute = true;
    world.Frames(1);
    source->Stop();

    const std::vector<AudioLogEntry>& log = recording().log();
    ASSERT_EQ(log.size(), 4u);
    const Kind kinds[] = {Kind::Play, Kind::Gain, Kind::Gain, Kind::Stop};
    // Play and Stop are logged at the moment of the call, in frames 2 and 5. The volume is set
    // after frame 3 and the mute after frame 4, and both take effect at the end of the next frame,
    // hence 4 and 5.
    const int frames[] = {2, 4, 5, 5};
    // The stop entry keeps the voice's last gain, which is 0 because the source was muted by then.
    const float gains[] = {1, 0.25f, 0, 0};
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].kind, kinds[i]);
        EXPECT_EQ(log[i].frame, frames[i]);
        EXPECT_NEAR(log[i].realTime, frames[i] / 60.0, 1e-9);
        EXPECT_NEAR(log[i].time, frames[i] / 120.0, 1e-9);
        EXPECT_EQ(log[i].voice, log[0].voice);
        EXPECT_EQ(log[i].clip, "beep");
        EXPECT_EQ(log[i].gain, gains[i]);
    }
}

// One way for a source to end. The world and source are passed in because the table is built
// before any fixture exists.
struct Ending {
    const char* name;
    std::function<void(World&, AudioSource*)> end;
};

class SourceEndings : public AudioFixture, public ::testing::WithParamInterface<Ending> {};

TEST_P(SourceEndings, StopEverythingTheSourcePlays) {
    AudioSource* source = Source("sounds/beep");
    // The clip loops and the 0.25 s one-shot outlasts the two frames run here, so neither can end
    // by itself. Both stops must come from the ending under test.
    source->loop = true;
    source->Play();
    source->PlayOneShot(Clip("sounds/coin"));
    world.Frames(1);
    GetParam().end(world, source);
    // The checks wait for one more frame, so an ending that takes effect within the frame counts
    // as well.
    world.Frames(1);
    EXPECT_TRUE(recording().Playing().empty());
    EXPECT_EQ(Logged(Kind::Stop).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    AudioSources, SourceEndings,
    ::testing::Values(Ending{"DeactivatingTheObject", [](World&, AudioSource* s) { s->gameObject()->SetActive(false); }},
                      Ending{"DeactivatingAParent",
                             [](World& w, AudioSource* s) {
                                 // The source's own object is never switched off here. It has to
                                 // notice that an object above it became inactive.
                                 GameObject* parent = w.CreateObject("Parent");
                                 s->transform()->SetParent(parent->transform());
                                 parent->SetActive(false);
                             }},
                      Ending{"DisablingTheSource", [](World&, AudioSource* s) { s->SetEnabled(false); }},
                      Ending{"DestroyingTheObject", [](World& w, AudioSource* s) { w.Destroy(s->gameObject()); }},
                      Ending{"DestroyingTheSource", [](World& w, AudioSource* s) { w.Destroy(s); }}),
    [](const ::testing::TestParamInfo<Ending>& info) { return info.param.name; });

TEST_F(AudioSources, ADisabledSourceRefusesToPlayWithAWarning) {
    AudioSource* source = Source("sounds/beep");
    source->SetEnabled(false);
    // The capture starts after the source is disabled, so the count below covers the two play
    // calls only.
    LogCapture capture;
    source->Play();
    source->PlayOneShot(Clip("sounds/coin"));
    EXPECT_TRUE(recording().log().empty());
    // Each refused call gives its own warning, one for the clip and one for the one-shot.
    EXPECT_EQ(capture.Texts(LogLevel::Warning).size(), 2u);
    // Speaker is the name the fixture gives the object, so the warning tells which source refused.
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Speaker"));
}

TEST_F(AudioSources, PlayOnAwakePlaysTheClipEachTimeTheSourceIsEnabled) {
    // The helper adds the component first and sets the clip afterwards, so there was no clip to
    // play when the source woke.
    AudioSource* source = Source("sounds/beep");
    EXPECT_FALSE(source->isPlaying()) << "the clip was set after the source woke";
    source->SetEnabled(false);
    // Enabling again plays the clip without a call to Play, since playOnAwake is on by default and
    // the clip is now set.
    source->SetEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    source->playOnAwake = false;
    // Disabling stops the clip that is playing, so the last check sees only what the second
    // enabling did.
    source->SetEnabled(false);
    source->SetEnabled(true);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSources, PlaybackPausesWhileTheApplicationIsPaused) {
    AudioSource* source = Source("sounds/beep");
    source->Play();
    world.RunSeconds(0.2);
    world.DeliverPause(true);
    // This is longer than the whole 0.5 s clip, so playback that ignored the pause would have
    // ended by now.
    world.RunSeconds(1.0);
    // A paused voice still counts as playing, and its time stands still at 0.2 s.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2, 1e-6);
    world.DeliverPause(false);
    world.RunSeconds(0.2);
    // Playback goes on from where it stopped: 0.2 s before the pause plus 0.2 s after it.
    EXPECT_NEAR(source->time(), 0.4, 1e-6);
    EXPECT_EQ(Logged(Kind::Pause).size(), 1u);
    EXPECT_EQ(Logged(Kind::Resume).size(), 1u);
}

TEST_F(AudioSources, ANewBackendTakesOverAndOldVoicesNoLongerCount) {
    AudioSource* first = Source("sounds/beep");
    first->loop = true;
    first->Play();
    // The source is still looping when the backend is replaced, so it stops counting as playing
    // because of the swap and not because its clip ended. recording() asks for the current backend
    // on each call, so from here on it returns the new one.
    audio().SetBackend(std::make_unique<RecordingAudioBackend>(world.time()));
    EXPECT_FALSE(first->isPlaying());

    AudioSource* second = Source("sounds/beep");
    second->loop = true;
    second->Play();
    EXPECT_TRUE(second->isPlaying());
    // Two backends can give out the same voice number, so a source must not take a voice of the
    // new backend for the one it started on the old.
    EXPECT_FALSE(first->isPlaying()) << "the new backend's first voice is not the old one's";
    EXPECT_EQ(recording().Playing().size(), 1u);
}

TEST_F(AudioSources, ABackendWithoutALogPlaysTheSameAndLogsNothing) {
    // The second argument turns the log off. Voices, gains and times are still tracked, which the
    // checks below rely on.
    audio().SetBackend(std::make_unique<RecordingAudioBackend>(world.time(), false));
    AudioSource* source = Source("sounds/beep");
    source->Play();
    world.RunSeconds(0.25);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-6);
    // With a log this change would add a gain entry at the end of the next frame.
    source->volume = 0.5f;
    // 0.25 + 0.3 = 0.55 s, so the 0.5 s clip has run out.
    world.RunSeconds(0.3);
    EXPECT_FALSE(source->isPlaying()) << "over after its length";
    EXPECT_TRUE(recording().log().empty());
}

// ---- designer data -------------------------------------------------------------------------------

TEST_F(AudioSources, DataFilesNameTheClipAndTheGroupByContentPath) {
    content.Write("templates/Speaker.json", R"({"name": "Speaker", "components": [{"type": "AudioSource",
        "clip": "sounds/beep", "volume": 0.5, "loop": true, "outputAudioMixerGroup": "audio/Mixer:Effects"}]})");
    // The fields are in place before the source wakes, so playOnAwake starts the clip here, unlike
    // with the fixture's helper, which sets the clip too late.
    GameObject* speaker = world.Instantiate(world.resources().Template("templates/Speaker"));
    auto* source = speaker->GetComponent<AudioSource>();
    // These are pointer comparisons: the data file and the direct load share the one clip and the
    // one group that the world keeps.
    EXPECT_EQ(source->clip, Clip("sounds/beep"));
    EXPECT_EQ(source->outputAudioMixerGroup, Group("Effects"));
    EXPECT_TRUE(source->isPlaying()) << "playOnAwake is on unless set";
    // Volume 0.5 times the Effects default of 0.5 gives 0.25.
    EXPECT_NEAR(recording().Gain(recording().Playing()[0]), 0.25f, 1e-6f);

    PlainSaveContext save;
    const ComponentType* type = ComponentRegistry::Instance().Find("AudioSource");
    // Writing turns the pointers back into the content paths the file used, with the group as
    // mixer path, colon and group name, so saved data can be read in again.
    const Json written = type->WriteFields(*source, save);
    EXPECT_EQ(written["clip"], "sounds/beep");
    EXPECT_EQ(written["outputAudioMixerGroup"], "audio/Mixer:Effects");
}

// The field is raw JSON text for one member of the component, not just a value, so it must carry
// its own quoted name.
struct BadField {
    const char* name;
    const char* field;
    const char* message;
};

class BadAudioFields : public AudioFixture, public ::testing::WithParamInterface<BadField> {};

TEST_P(BadAudioFields, AreErrorsAtTheFieldOfTheFileUsingThem) {
    content.Write("templates/Bad.json",
                  std::string(R"({"name": "Bad", "components": [{"type": "AudioSource", )") + GetParam().field + "}]}");
    try {
        // Reading the template is enough to fail; no object is created. Clips and groups are
        // therefore looked up as the file loads.
        world.resources().Template("templates/Bad");
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        // The error belongs to the template that uses the sound, even when the sound or mixer file
        // is what is missing. That second file is named in the message instead.
        EXPECT_EQ(e.file, content.Path("templates/Bad.json"));
        EXPECT_NE(e.path.find("AudioSource"), std::string::npos) << e.path;
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// The group's text needs a colon between mixer path and group name, so plain Sound is refused for
// its form. UnknownGroup and MissingMixer have the right form and fail one step later, at the
// lookup.
INSTANTIATE_TEST_SUITE_P(
    AudioSources, BadAudioFields,
    ::testing::Values(BadField{"MissingClip", R"("clip": "sounds/none")", "sounds/none.wav: missing sound file"},
                      BadField{"ClipNotAText", R"("clip": 3)", "clip: expected a sound's content path"},
                      BadField{"GroupWithoutMixer", R"("outputAudioMixerGroup": "Sound")",
                               "outputAudioMixerGroup: expected \"<mixer content path>:<group>\""},
                      BadField{"UnknownGroup", R"("outputAudioMixerGroup": "audio/Mixer:Voice")",
                               "mixer \"audio/Mixer\" has no group \"Voice\""},
                      BadField{"MissingMixer", R"("outputAudioMixerGroup": "audio/None:Sound")",
                               "None.json: missing mixer file"}),
    [](const ::testing::TestParamInfo<BadField>& info) { return info.param.name; });

} // namespace
} // namespace engine::testing
