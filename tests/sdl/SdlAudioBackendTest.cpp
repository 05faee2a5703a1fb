// The SDL2_mixer backend, heard through SDL's disk audio driver: the device writes what it mixes
// as raw interleaved signed 16-bit little-endian stereo at 44100 Hz, in real time, into a file.
// Without a device, opening it fails with our own error alone.
#include <SDL.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "support/TempFolder.h"
#include "engine/platform/sdl/SdlAudioBackend.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

constexpr int kToneRate = 22050;  // Hz: the backend converts it to the device's 44100 Hz

class SdlAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", content.Path("out.raw").c_str(), 1);
        content.Write("audio/Mixer.json", R"({"groups": [{"name": "Master"}, {"name": "Sound", "parent": "Master"}],
            "parameters": [{"name": "SoundVolume", "group": "Sound"}]})");
        world.app().contentPath = content.Path();
        world.audio().SetBackend(std::make_unique<SdlAudioBackend>());
        mixer = world.audio().LoadMixer("audio/Mixer");
        source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        source->outputAudioMixerGroup = mixer->FindGroup("Sound");
        source->clip = Tone();
    }
    /// A 440 Hz mono tone at half of full scale, 0.3 s long.
    static std::shared_ptr<AudioClip> Tone() {
        std::vector<int16_t> samples(static_cast<size_t>(0.3 * kToneRate));
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(std::lround(16384 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / kToneRate)));
        return std::make_shared<AudioClip>("tone", kToneRate, 1, std::move(samples));
    }
    /// Runs frames for about `seconds` of real time while the device mixes.
    void RunRealTime(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            world.Step(0.01);
            SDL_Delay(10);
        }
    }
    /// Closes the device and returns every sample it wrote.
    std::vector<int16_t> Output() {
        world.audio().SetBackend(std::make_unique<RecordingAudioBackend>(world.time()));
        std::ifstream in(content.Path("out.raw"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int16_t> samples(bytes.size() / 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
        return samples;
    }
    static int Peak(const std::vector<int16_t>& samples) {
        int peak = 0;
        for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    TempFolder content;
    TestWorld world;
    std::shared_ptr<AudioMixer> mixer;
    AudioSource* source = nullptr;
};

constexpr size_t kTenthOfASecond = 44100 / 10 * 2;  // samples of stereo output

TEST_F(SdlAudio, APlayedToneReachesTheOutput) {
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    RunRealTime(0.4);
    EXPECT_FALSE(source->isPlaying()) << "the 0.3 s tone has ended";
    const std::vector<int16_t> out = Output();
    ASSERT_GT(out.size(), kTenthOfASecond);
    EXPECT_GT(Peak(out), 8000);
}

TEST_F(SdlAudio, AToneThroughAGroupAtMinus80DecibelsIsSilent) {
    mixer->SetFloat("SoundVolume", kSilentDecibels);
    source->loop = true;  // still playing when the check comes, however slow the machine
    source->Play();
    RunRealTime(0.2);
    EXPECT_TRUE(source->isPlaying());
    const std::vector<int16_t> out = Output();
    ASSERT_GT(out.size(), kTenthOfASecond);
    EXPECT_EQ(Peak(out), 0);
}

TEST_F(SdlAudio, RaisingTheGroupMakesAPlayingToneHeard) {
    mixer->SetFloat("SoundVolume", kSilentDecibels);
    source->loop = true;
    source->Play();
    RunRealTime(0.1);
    mixer->SetFloat("SoundVolume", 0);
    RunRealTime(0.2);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Peak(Output()), 8000);
}

TEST(SdlAudioDevice, AMissingDeviceFailsWithOurErrorAndNothingFromAlsaOnStderr) {
    // ALSA's own driver, asked for a device that no machine has.
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "bottlesnatch-no-such-device", 1);
    TempFolder folder;
    std::string captured = folder.Path("stderr.txt");
    std::fflush(stderr);
    int saved = dup(2);
    int file = open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(file, 2);
    close(file);
    std::string error;
    try {
        SdlAudioBackend backend;
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    unsetenv("AUDIODEV");

    EXPECT_NE(error.find("cannot open the audio device"), std::string::npos) << error;
    EXPECT_EQ(folder.Read("stderr.txt"), "");
}

} // namespace
} // namespace engine::testing
