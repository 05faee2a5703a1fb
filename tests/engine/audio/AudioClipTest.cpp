// Audio clips: WAV files read by content path, once per world; broken files are errors naming them.
#include <filesystem>

#include <gtest/gtest.h>

#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/base/Errors.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

class AudioClips : public ::testing::Test {
protected:
    // The content path is set before any test body runs, because Load resolves its paths against
    // it.
    void SetUp() override { world.app().contentPath = content.Path(); }
    std::shared_ptr<AudioClip> Load(const std::string& path) { return world.audio().LoadClip(path); }
    TempFolder content;
    TestWorld world;
};

TEST_F(AudioClips, AStereoWavLoadsWithItsNameLengthRateAndSamples) {
    std::vector<int16_t> samples;
    // Even samples count up and odd ones count down, so swapped channels, a lost sign or a shifted
    // sample would show. The largest value is 22049, which fits in 16 bits.
    for (int i = 0; i < 2 * 11025; ++i) samples.push_back(static_cast<int16_t>(i % 2 ? -i : i));
    content.Write("sounds/coin.wav", Wav(2, 22050, samples));

    std::shared_ptr<AudioClip> clip = Load("sounds/coin");
    EXPECT_EQ(clip->name(), "coin");
    EXPECT_EQ(clip->contentPath(), "sounds/coin");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    // A frame is one sample per channel: 22050 samples in 2 channels make 11025 frames, and 11025
    // / 22050 Hz is 0.5 s.
    EXPECT_EQ(clip->frames(), 11025);
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    EXPECT_EQ(clip->samples(), samples);
}

TEST_F(AudioClips, AWrittenClipIsTheFileItWasReadFrom) {
    struct Case {
        int channels, rate;
        std::vector<int16_t> samples;
    };
    // The stereo case holds both ends of the 16-bit range, where a conversion that scales or
    // clamps would change the value.
    for (const Case& c : {Case{1, 8000, Tone(440, 0.01, 8000)}, Case{2, 44100, {-32768, 32767, 1, -1}}}) {
        const std::string bytes = Wav(c.channels, c.rate, c.samples);
        const std::string file = content.Write("sounds/clip.wav", bytes);
        // ReadWavFile is called directly because both cases reuse one path. LoadClip would hand
        // back the first clip for the second case.
        const AudioClip clip = ReadWavFile(file, "clip", "sounds/clip");
        EXPECT_EQ(WavBytes(clip), bytes) << c.channels;
        // A clip built from the same rate, channels and samples gives the same bytes, so its name
        // and content path do not reach the file.
        EXPECT_EQ(WavBytes(AudioClip("made", c.rate, c.channels, c.samples)), bytes) << c.channels;
    }
}

TEST_F(AudioClips, OtherChunksAndOddSizedPaddingAreSkipped) {
    // The LIST and fact bodies are 7 and 5 bytes long. RIFF follows an odd-sized chunk with one
    // pad byte that its size does not count, so a reader that ignored it would look for the next
    // chunk one byte too early.
    const std::vector<int16_t> samples = {100, -200, 300};
    content.Write("sounds/blip.wav", Riff(Chunk("LIST", "INFOabc") + Chunk("fmt ", Fmt(1, 1, 8000, 16)) +
                                          Chunk("fact", "12345") + Chunk("data", Pcm16(samples))));
    std::shared_ptr<AudioClip> clip = Load("sounds/blip");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->samples(), samples);
    // Three mono samples are three frames, so the length is 3 / 8000 s.
    EXPECT_DOUBLE_EQ(clip->length(), 3.0 / 8000);
}

TEST_F(AudioClips, AClipIsReadOncePerWorld) {
    content.Write("sounds/coin.wav", Wav(1, 8000, Tone(440, 0.1, 8000)));
    std::shared_ptr<AudioClip> first = Load("sounds/coin");
    // With the file gone, the second load can succeed only from the clip the world has kept.
    std::filesystem::remove(content.Path("sounds/coin.wav"));
    EXPECT_EQ(Load("sounds/coin"), first);

    // A second world keeps its own clips. It has to read the file, which no longer exists, and so
    // it throws.
    TestWorld other;
    other.app().contentPath = content.Path();
    EXPECT_THROW(other.audio().LoadClip("sounds/coin"), DataError);
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The message is only searched for inside the full error text.
struct BrokenWav {
    const char* name;
    std::string bytes;
    const char* message;
};

class BrokenWavs : public AudioClips, public ::testing::WithParamInterface<BrokenWav> {};

TEST_P(BrokenWavs, AreDataErrorsNamingTheFile) {
    content.Write("sounds/bad.wav", GetParam().bytes);
    try {
        Load("sounds/bad");
        // Without this line a load that wrongly succeeded would skip the handler and its checks.
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, content.Path("sounds/bad.wav"));
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // Nothing broken is kept: a fixed file loads afterwards.
    content.Write("sounds/bad.wav", Wav(1, 8000, {1, 2}));
    // The same path is loaded again in the same world, so a remembered failure or a half-read clip
    // would show here. Two mono samples are two frames.
    EXPECT_EQ(Load("sounds/bad")->frames(), 2);
}

// Valid pieces shared by the cases below, so that a case can spoil one thing and keep the rest
// good. The arguments of Fmt are encoding, channels, rate and bits per sample.
const std::string kFmt = Chunk("fmt ", Fmt(1, 1, 8000, 16));
const std::string kData = Chunk("data", Pcm16({1, 2, 3, 4}));

// The sizes decide several cases. ShortFormat keeps 14 bytes and so ends before the bits per
// sample. TruncatedData declares 400 bytes but holds 4. HalfAStereoFrame has 3 samples, or 6
// bytes, where a stereo frame takes 4. DataBeforeFormat holds both chunks in good form, so only
// their order is refused.
INSTANTIATE_TEST_SUITE_P(
    AudioClips, BrokenWavs,
    ::testing::Values(
        BrokenWav{"Empty", "", "not a WAV file"},
        BrokenWav{"NotWave", "RIFF" + Le(4, 4) + "AVI ", "not a WAV file"},
        BrokenWav{"NoFormat", Riff(kData), "no fmt chunk"},
        BrokenWav{"NoData", Riff(kFmt), "no data chunk"},
        BrokenWav{"ShortFormat", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 16).substr(0, 14)) + kData), "fmt: chunk too short"},
        BrokenWav{"FloatSamples", Riff(Chunk("fmt ", Fmt(3, 1, 8000, 32)) + kData), "unsupported encoding 3"},
        BrokenWav{"EightBit", Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)) + kData), "unsupported sample size of 8 bits"},
        BrokenWav{"ThreeChannels", Riff(Chunk("fmt ", Fmt(1, 3, 8000, 16)) + kData), "unsupported channel count 3"},
        BrokenWav{"RateZero", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + kData), "unsupported sample rate of 0 Hz"},
        BrokenWav{"TruncatedData", Riff(kFmt + Chunk("data", Pcm16({1, 2}), 400)), "data: truncated chunk"},
        BrokenWav{"HalfAStereoFrame", Riff(Chunk("fmt ", Fmt(1, 2, 8000, 16)) + Chunk("data", Pcm16({1, 2, 3}))),
                  "do not fill whole sample frames"},
        BrokenWav{"NoSamples", Riff(kFmt + Chunk("data", "")), "data: no samples"},
        BrokenWav{"DataBeforeFormat", Riff(kData + kFmt), "no fmt chunk before the data chunk"}),
    [](const ::testing::TestParamInfo<BrokenWav>& info) { return info.param.name; });

TEST_F(AudioClips, AMissingFileIsADataErrorNamingIt) {
    try {
        Load("sounds/nothing");
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        // The error carries the full path with the .wav ending, although the caller gave a content
        // path without one.
        EXPECT_EQ(e.file, content.Path("sounds/nothing.wav"));
        EXPECT_NE(std::string(e.what()).find("missing sound file"), std::string::npos) << e.what();
    }
}

TEST(AudioClipsMadeInCode, RefuseChannelCountsRatesAndSampleCountsTheyCannotPlay) {
    // Twelve samples fill two whole frames of 6 channels, so the channel count is the only thing
    // to refuse here.
    EXPECT_THROW(AudioClip("surround", 8000, 6, std::vector<int16_t>(12)), ArgumentError);
    EXPECT_THROW(AudioClip("still", 0, 1, std::vector<int16_t>(12)), ArgumentError);
    // Three samples leave the second stereo frame half filled.
    EXPECT_THROW(AudioClip("torn", 8000, 2, std::vector<int16_t>(3)), ArgumentError);
    // 8000 samples in 2 channels are 4000 frames, which last 0.5 s at 8000 Hz.
    EXPECT_DOUBLE_EQ(AudioClip("made", 8000, 2, std::vector<int16_t>(8000)).length(), 0.5);
}

TEST(ShippedSounds, EveryWavInTheContentFolderLoads) {
    TestWorld world;
    world.app().contentPath = TEST_CONTENT_DIR;
    int loaded = 0;
    // The iterator does not go into subfolders, so only files directly in the sounds folder are
    // tried.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(TEST_CONTENT_DIR) + "/sounds")) {
        if (entry.path().extension() != ".wav") continue;
        // Content paths carry no extension, so the stem is used: coin.wav is loaded as
        // sounds/coin.
        const std::string path = "sounds/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        std::shared_ptr<AudioClip> clip = world.audio().LoadClip(path);
        EXPECT_GT(clip->length(), 0);
        ++loaded;
    }
    // A folder without WAV files would pass the loop untested, so at least one must have loaded.
    EXPECT_GT(loaded, 0);
}

} // namespace
} // namespace engine::testing
