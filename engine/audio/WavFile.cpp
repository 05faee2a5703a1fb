/*
 * Converts between WAV bytes and AudioClip. Reading loads the whole file, walks its chunks, checks
 * the format when it meets it and returns at the first data chunk, so whatever follows is not
 * looked at. Writing emits a fixed header and then the samples. Both directions build numbers byte
 * by byte, low byte first, so the result does not depend on the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/base/Errors.h"

namespace engine {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint32_t kMaxSampleRate = 384000;  // Hz

// For example, the bytes 44 AC (hex) give 0xAC44, which is 44100.
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const unsigned char* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

struct Format {
    uint16_t encoding = 0;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// Reads the fields at their fixed offsets. The bytes-per-second field at offset 8 is ignored, and
// so is anything past the first 16 bytes.
Format ReadFormat(const unsigned char* chunk, uint32_t size, const std::string& file) {
    if (size < 16) throw DataError(file, "fmt", "chunk too short (" + std::to_string(size) + " bytes, 16 needed)");
    Format f{U16(chunk), U16(chunk + 2), U32(chunk + 4), U16(chunk + 12), U16(chunk + 14)};
    if (f.encoding != kFormatPcm)
        throw DataError(file, "fmt", "unsupported encoding " + std::to_string(f.encoding) + " (16-bit PCM only)");
    if (f.bitsPerSample != 16)
        throw DataError(file, "fmt", "unsupported sample size of " + std::to_string(f.bitsPerSample) + " bits (16-bit PCM only)");
    if (f.channels != 1 && f.channels != 2)
        throw DataError(file, "fmt", "unsupported channel count " + std::to_string(f.channels) + " (mono or stereo only)");
    if (f.sampleRate == 0 || f.sampleRate > kMaxSampleRate)
        throw DataError(file, "fmt", "unsupported sample rate of " + std::to_string(f.sampleRate) + " Hz");
    // Channels is 1 or 2 by now, so an accepted block align is 2 or 4. ReadWavFile divides by it
    // and relies on it not being zero.
    if (f.blockAlign != f.channels * 2)
        throw DataError(file, "fmt", "block align " + std::to_string(f.blockAlign) + " does not match " +
                                         std::to_string(f.channels) + " channels of 16 bits");
    return f;
}

// Writes only the low 16 bits of v; higher bits are dropped.
void PutU16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8 & 0xFF);
}
void PutU32(std::string& out, uint32_t v) {
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

} // namespace

AudioClip ReadWavFile(const std::string& file, std::string name, std::string contentPath) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file, "", "missing sound file");
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    // The size test comes first so that the compares stay inside the buffer. The RIFF size at
    // offset 4 is not checked; the walk goes by the real file size.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        throw DataError(file, "", "not a WAV file (no RIFF/WAVE header)");

    // Walk the chunks: 4-byte id, 4-byte little-endian size, the body, a pad byte after odd sizes.
    bool haveFormat = false;
    Format format;
    // Needs a full 8-byte chunk header, so up to 7 stray bytes at the end are ignored.
    for (size_t at = 12; at + 8 <= size;) {
        const std::string id(bytes, at, 4);
        const uint32_t chunkSize = U32(data + at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= size, so the subtraction cannot wrap. This applies
        // to skipped chunks too: a truncated one fails the whole file.
        if (chunkSize > size - body)
            throw DataError(file, id, "truncated chunk: " + std::to_string(chunkSize) + " bytes declared, " +
                                          std::to_string(size - body) + " present");
        if (id == "fmt ") {
            format = ReadFormat(data + body, chunkSize, file);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) throw DataError(file, "", "no fmt chunk before the data chunk");
            // A stereo chunk of 10 bytes fails here, as 10 % 4 is 2. An empty chunk passes and is
            // caught by the next check.
            if (chunkSize % format.blockAlign != 0)
                throw DataError(file, "data", std::to_string(chunkSize) + " bytes do not fill whole sample frames of " +
                                                  std::to_string(format.blockAlign) + " bytes");
            if (chunkSize == 0) throw DataError(file, "data", "no samples");
            std::vector<int16_t> samples(chunkSize / 2);
            // The cast restores the sign: bytes FF FF read as 65535 and become -1.
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(U16(data + body + 2 * i));
            return AudioClip(std::move(name), static_cast<int>(format.sampleRate), format.channels, std::move(samples),
                             std::move(contentPath));
        }
        // A 5-byte body starting at 20 puts the next chunk at 26. If the last pad byte is absent,
        // at lands past the end and the loop stops.
        at = body + chunkSize + (chunkSize & 1);
    }
    throw DataError(file, "", haveFormat ? "no data chunk" : "no fmt chunk");
}

std::string WavBytes(const AudioClip& clip) {
    const uint32_t channels = static_cast<uint32_t>(clip.channels());
    const uint32_t rate = static_cast<uint32_t>(clip.frequency());
    // samples() counts every channel's values, two bytes each. The total is therefore even and the
    // data chunk needs no pad byte.
    const uint32_t dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8-byte header: "WAVE", the fmt header and body, the data
    // header, then the samples. With 4000 data bytes it is 4036, in a file of 4044 bytes.
    PutU32(out, 4 + 8 + 16 + 8 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, kFormatPcm);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * 2);  // bytes per second
    PutU16(out, channels * 2);         // block align
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (int16_t sample : clip.samples()) PutU16(out, static_cast<uint16_t>(sample));
    return out;
}

} // namespace engine
