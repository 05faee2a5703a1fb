// The audio manager heard through SDL2_mixer and SDL's disk audio driver, which writes what the
// device mixes (raw interleaved signed 16-bit stereo at 44100 Hz) into a file in real time: a sound
// reaches the output, a switched-off group is silent, and a cross-fade moves from one track to the
// other as its volumes say.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <SDL.h>

#include "engine/platform/sdl/SdlAudioBackend.h"
#include "game/audio/AudioGameFixture.h"

namespace audiotest {
namespace {

constexpr int kRate = 44100;  // Hz, the device's

class AudioManagerSdl : public AudioGameFixture {
protected:
    void SetUp() override {
        AudioGameFixture::SetUp();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", content.Path("out.raw").c_str(), 1);
        // Two tracks a fifth apart, so that each can be told in the mix by its frequency.
        content.Write("music/Street.wav", engine::testing::Wav(1, 22050, engine::testing::Tone(440, 3, 22050)));
        content.Write("music/Sea.wav", engine::testing::Wav(1, 22050, engine::testing::Tone(660, 3, 22050)));
        content.Write("sounds/click.wav", engine::testing::Wav(1, 22050, engine::testing::Tone(880, 0.3, 22050)));
        world.audio().SetBackend(std::make_unique<engine::SdlAudioBackend>());
        Start();
    }
    /// Runs frames of 10 ms for about `seconds` of real time while the device mixes.
    void RunRealTime(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 100); ++i) {
            world.Step(0.01);
            SDL_Delay(10);
        }
    }
    /// Closes the device and returns the left channel of everything it wrote.
    std::vector<double> Output() {
        world.audio().SetBackend(std::make_unique<engine::RecordingAudioBackend>(world.time()));
        std::ifstream in(content.Path("out.raw"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<double> left;
        for (size_t i = 0; i + 3 < bytes.size(); i += 4)
            left.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8) / 32768.0);
        return left;
    }
    static double Peak(const std::vector<double>& samples) {
        double peak = 0;
        for (double s : samples) peak = std::max(peak, std::abs(s));
        return peak;
    }
    /// The amplitude of a sine of this frequency in samples [from, from + count) (Goertzel).
    static double Amplitude(const std::vector<double>& samples, size_t from, size_t count, double frequency) {
        const double w = 2 * M_PI * frequency / kRate;
        double s1 = 0, s2 = 0;
        for (size_t i = from; i < from + count && i < samples.size(); ++i) {
            const double s0 = samples[i] + 2 * std::cos(w) * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return 2 * std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2) / static_cast<double>(count);
    }
};

TEST_F(AudioManagerSdl, APlayedSoundReachesTheOutput) {
    audio().PlaySound("click");  // at its volume of 0.5: a peak near a quarter of full scale
    RunRealTime(0.4);
    const std::vector<double> out = Output();
    ASSERT_GT(out.size(), static_cast<size_t>(kRate / 10));
    EXPECT_GT(Peak(out), 0.2);
    EXPECT_LT(Peak(out), 0.3);
}

TEST_F(AudioManagerSdl, ASwitchedOffGroupIsSilentAndTheOtherStillSounds) {
    settings().SetSoundOn(false);
    audio().PlaySound("click");
    audio().PlayMusic("Street");
    RunRealTime(0.25);
    const std::vector<double> out = Output();
    ASSERT_GT(out.size(), static_cast<size_t>(kRate / 10));
    const size_t window = kRate / 10;
    EXPECT_LT(Amplitude(out, window, window, 880), 0.002) << "the sound is off";
    EXPECT_GT(Amplitude(out, window, window, 440), 0.4) << "the music plays on at volume 1";
}

TEST_F(AudioManagerSdl, ACrossFadeTakesTheOldTrackDownAndTheNewOneUpToItsVolume) {
    audio().PlayMusic("Street");  // on the playing source, at volume 1
    RunRealTime(0.3);
    audio().PlayMusicCrossFade("Sea", 0.6f);  // Street down from 1, Sea up to its volume of 1
    RunRealTime(1.4);
    const std::vector<double> out = Output();
    ASSERT_GT(out.size(), static_cast<size_t>(kRate));
    // 50 ms: whole periods of both tones, so that neither leaks into the other's reading.
    const size_t window = kRate / 20;
    // Along the fade the outgoing track is at (1 - t/T) and the new one at t/T of the same level:
    // together they stay at the level of one, and they cross half way.
    double crossingOld = -1, crossingNew = -1;
    int fading = 0;
    for (size_t at = 0; at + window < out.size() - window; at += window) {
        const double old = Amplitude(out, at, window, 440);
        const double fresh = Amplitude(out, at, window, 660);
        if (fresh < 0.05 || fresh > 0.45) continue;
        ++fading;
        EXPECT_NEAR(old + fresh, 0.5, 0.07) << "at " << at;
        if (crossingOld < 0 && fresh >= old) {
            crossingOld = old;
            crossingNew = fresh;
        }
    }
    EXPECT_GE(fading, 6) << "the fade lasts about 0.6 s";
    EXPECT_NEAR(crossingOld, 0.25, 0.06);
    EXPECT_NEAR(crossingNew, 0.25, 0.06);
    const size_t end = out.size() - 3 * window;
    EXPECT_LT(Amplitude(out, end, window, 440), 0.01) << "the outgoing source has stopped";
    EXPECT_NEAR(Amplitude(out, end, window, 660), 0.5, 0.06) << "the new track at just under its volume";
}

} // namespace
} // namespace audiotest
