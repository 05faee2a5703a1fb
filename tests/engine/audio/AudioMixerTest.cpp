// Audio mixers: groups whose gains multiply through their parents, exposed decibel parameters, and
// mixer files checked as they load.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "support/PrintedName.h"

namespace engine::testing {
namespace {

class AudioMixers : public AudioFixture {};

// An expected gain of 0 means exact silence, while other values are compared within a small
// tolerance.
struct GroupCase {
    float master, sound, effects;  // dB
    float expected;                // gain of Effects
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of GroupCase. It
// prints the inputs only.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << "master " << c.master << " sound " << c.sound << " effects " << c.effects; }

class GroupGains : public AudioFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupGains, MultiplyThroughParentGroups) {
    // A gain is 10^(dB / 20), and gains multiply up to the root. Master at -20 dB and Sound at
    // -6.0206 dB give 0.1 * 0.5 = 0.05 for Effects.
    const GroupCase c = GetParam();
    std::shared_ptr<AudioMixer> mixer = Mixer();
    mixer->SetFloat("MasterVolume", c.master);
    mixer->SetFloat("SoundVolume", c.sound);
    // This is set even when the case says 0, because the fixture's default for it is -6.0206 dB
    // and would halve the result.
    mixer->SetFloat("EffectsVolume", c.effects);
    if (c.expected == 0)
        EXPECT_EQ(Group("Effects")->Gain(), 0.0f);
    else
        EXPECT_NEAR(Group("Effects")->Gain(), c.expected, 1e-5f);
}

// The cases around -80 dB pin the edge of silence: -79.9 still gives about 0.0001, while -80 and
// below give exactly 0. A silent parent also wins over a loud child: Sound at -80 with Effects at
// +20 stays 0, although the decibels add up to -60.
INSTANTIATE_TEST_SUITE_P(AudioMixers, GroupGains,
                         ::testing::Values(GroupCase{0, 0, 0, 1.0f}, GroupCase{-20, 0, 0, 0.1f},
                                           GroupCase{-20, -6.0206f, 0, 0.05f}, GroupCase{0, 0, -40, 0.01f},
                                           GroupCase{6.0206f, 0, -20, 0.2f}, GroupCase{-79.9f, 0, 0, 1.0116e-4f},
                                           GroupCase{-80, 0, 0, 0}, GroupCase{0, -80, 20, 0},
                                           GroupCase{0, 0, -120, 0}),
                         PrintedName());

TEST_F(AudioMixers, ParametersStartAtTheirDefaultsAndReadBackWhatIsSet) {
    std::shared_ptr<AudioMixer> mixer = Mixer();
    // The odd starting value would show up if GetFloat returned true without writing.
    float value = 99;
    ASSERT_TRUE(mixer->GetFloat("EffectsVolume", value));
    EXPECT_FLOAT_EQ(value, -6.0206f);
    EXPECT_NEAR(Group("Effects")->Gain(), 0.5f, 1e-5f);
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, 0.0f);

    EXPECT_TRUE(mixer->SetFloat("MusicVolume", -80));
    ASSERT_TRUE(mixer->GetFloat("MusicVolume", value));
    // The parameter reads back as the decibels that were set, even where the gain has dropped to
    // exact silence.
    EXPECT_EQ(value, -80.0f);
    EXPECT_EQ(Group("Music")->Gain(), 0.0f);
}

TEST_F(AudioMixers, UnknownParametersAreRefusedAndChangeNothing) {
    std::shared_ptr<AudioMixer> mixer = Mixer();
    EXPECT_FALSE(mixer->SetFloat("Volume", -80));
    float value = 7;
    EXPECT_FALSE(mixer->GetFloat("Volume", value));
    // A failed GetFloat leaves the caller's variable as it was.
    EXPECT_EQ(value, 7);
    EXPECT_EQ(Group("Master")->Gain(), 1.0f);
    // An unknown group is a null pointer and not an error, so callers must check before they use
    // it.
    EXPECT_EQ(mixer->FindGroup("Voice"), nullptr);
}

TEST_F(AudioMixers, AMixerIsLoadedOncePerWorldAndItsGroupsKnowIt) {
    std::shared_ptr<AudioMixer> mixer = Mixer();
    mixer->SetFloat("SoundVolume", -10);
    // The file is spoiled after the first load, so reading it again would throw. The same pointer
    // coming back shows that the world kept its mixer.
    content.Write("audio/Mixer.json", "not json any more");
    EXPECT_EQ(Mixer(), mixer);
    std::shared_ptr<AudioMixerGroup> effects = Group("Effects");
    EXPECT_EQ(&effects->audioMixer(), mixer.get());
    EXPECT_EQ(effects->parent()->name(), "Sound");
    EXPECT_EQ(effects->parent()->parent()->name(), "Master");
    // The root group's parent is null, which is where a walk up the groups ends.
    EXPECT_EQ(effects->parent()->parent()->parent(), nullptr);
}

TEST_F(AudioMixers, BothSoundAndMusicGroupsMayShareOneMixer) {
    // Both calls go through the world's kept mixer, so the two groups belong to one object and not
    // to two copies.
    std::shared_ptr<AudioMixerGroup> sound = Group("Sound"), music = Group("Music");
    EXPECT_EQ(&sound->audioMixer(), &music->audioMixer());
    sound->audioMixer().SetFloat("SoundVolume", -80);
    EXPECT_EQ(sound->Gain(), 0.0f);
    // Sound and Music are siblings under Master, so silencing one does not reach the other.
    EXPECT_EQ(music->Gain(), 1.0f);
}

TEST_F(AudioMixers, AGroupKeepsItsMixerAliveAfterTheWorldIsGone) {
    // Declared outside the block so that the group outlives the world it came from. At the closing
    // brace the group is all the test still holds.
    std::shared_ptr<AudioMixerGroup> music;
    {
        TestWorld other;
        other.app().contentPath = content.Path();
        music = other.audio().LoadMixer("audio/Mixer")->FindGroup("Music");
    }
    // audioMixer() returns a reference, so this is valid only if the group keeps its mixer alive.
    // -20 dB then gives 0.1.
    music->audioMixer().SetFloat("MusicVolume", -20);
    EXPECT_NEAR(music->Gain(), 0.1f, 1e-6f);
}

struct BrokenMixer {
    const char* name;
    const char* json;  // nullptr: no file at all
    const char* message;
};

class BrokenMixers : public AudioFixture, public ::testing::WithParamInterface<BrokenMixer> {};

TEST_P(BrokenMixers, AreDataErrorsNamingTheFileAndTheField) {
    // A null text writes no file, which makes the Missing case.
    if (GetParam().json) content.Write("audio/Bad.json", GetParam().json);
    try {
        audio().LoadMixer("audio/Bad");
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        // The error names the file with its folder and .json ending, while the loader was given
        // neither.
        EXPECT_EQ(e.file, content.Path("audio/Bad.json"));
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

// These cases spell out the format's rules: at least one group, unique names, a parent listed
// before its children, and at most one parameter for a group. Indices in the messages count from 0
// and point at the later of two clashing entries, so a repeated name is reported at groups[1].
// NotJson asks only for the file's name, so it does not depend on the parser's wording.
INSTANTIATE_TEST_SUITE_P(
    AudioMixers, BrokenMixers,
    ::testing::Values(
        BrokenMixer{"Missing", nullptr, "missing mixer file"},
        BrokenMixer{"NotJson", "{\"groups\": [", "Bad.json"},
        BrokenMixer{"NoGroups", R"({"groups": []})", "groups: a mixer needs at least one group"},
        BrokenMixer{"GroupsNotAList", R"({"groups": "Master"})", "groups: expected a list"},
        BrokenMixer{"UnknownMember", R"({"groups": [{"name": "A", "volume": 3}]})", "groups[0].volume: unknown field"},
        BrokenMixer{"UnnamedGroup", R"({"groups": [{"parent": ""}]})", "groups[0].name: a group needs a name"},
        BrokenMixer{"SecondGroupOfAName", R"({"groups": [{"name": "A"}, {"name": "A"}]})", "groups[1].name: a second group \"A\""},
        BrokenMixer{"ParentListedLater", R"({"groups": [{"name": "A", "parent": "B"}, {"name": "B"}]})",
                    "groups[0].parent: no group \"B\" listed before it"},
        BrokenMixer{"ParameterOfNoGroup", R"({"groups": [{"name": "A"}], "parameters": [{"name": "V", "group": "B"}]})",
                    "parameters[0].group: no group \"B\""},
        BrokenMixer{"SecondParameterOfAName",
                    R"({"groups": [{"name": "A"}, {"name": "B"}], "parameters": [{"name": "V", "group": "A"}, {"name": "V", "group": "B"}]})",
                    "parameters[1].name: a second parameter \"V\""},
        BrokenMixer{"TwoParametersOnOneGroup",
                    R"({"groups": [{"name": "A"}], "parameters": [{"name": "V", "group": "A"}, {"name": "W", "group": "A"}]})",
                    "parameters[1].group: group \"A\" already has parameter \"V\""},
        BrokenMixer{"DefaultNotANumber",
                    R"({"groups": [{"name": "A"}], "parameters": [{"name": "V", "group": "A", "default": "loud"}]})",
                    "parameters[0].default: expected a number"}),
    [](const ::testing::TestParamInfo<BrokenMixer>& info) { return info.param.name; });

TEST(ShippedMixer, ExposesSoundVolumeOnItsSoundGroupAndMusicVolumeOnItsMusicGroup) {
    TestWorld world;
    world.app().contentPath = TEST_CONTENT_DIR;
    std::shared_ptr<AudioMixer> mixer = world.audio().LoadMixer("audio/MainMixer");
    for (const char* group : {"Sound", "Music"}) {
        SCOPED_TRACE(group);
        const std::string parameter = std::string(group) + "Volume";
        // This has to be an ASSERT, since the lines below use the group without another check.
        ASSERT_NE(mixer->FindGroup(group), nullptr);
        EXPECT_TRUE(mixer->SetFloat(parameter, kSilentDecibels));
        EXPECT_EQ(mixer->FindGroup(group)->Gain(), 0.0f);
        EXPECT_TRUE(mixer->SetFloat(parameter, 0));
        // A gain of exactly 1 also requires the groups above this one to add no change of their
        // own in the shipped file.
        EXPECT_EQ(mixer->FindGroup(group)->Gain(), 1.0f);
    }
}

} // namespace
} // namespace engine::testing
