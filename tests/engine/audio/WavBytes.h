#pragma once
// WavBytes: builds WAV file contents byte by byte, well-formed or broken on purpose.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

/// n little-endian bytes of value.
inline std::string Le(uint32_t value, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

/// A RIFF chunk: id, declared size (the body's unless given), body, a pad byte after odd bodies.
inline std::string Chunk(const std::string& id, const std::string& body, int64_t declaredSize = -1) {
    return id + Le(static_cast<uint32_t>(declaredSize < 0 ? body.size() : declaredSize), 4) + body +
           (body.size() % 2 ? std::string(1, '\0') : std::string());
}

/// The body of a "fmt " chunk; blockAlign and byte rate follow from channels and bits.
inline std::string Fmt(int encoding, int channels, int rate, int bits) {
    const int align = channels * bits / 8;
    return Le(encoding, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * align, 4) + Le(align, 2) + Le(bits, 2);
}

inline std::string Pcm16(const std::vector<int16_t>& samples) {
    std::string out;
    for (int16_t s : samples) out += Le(static_cast<uint16_t>(s), 2);
    return out;
}

/// A RIFF/WAVE file of these chunks.
inline std::string Riff(const std::string& chunks) { return "RIFF" + Le(4 + chunks.size(), 4) + "WAVE" + chunks; }

/// A 16-bit PCM WAV file.
inline std::string Wav(int channels, int rate, const std::vector<int16_t>& samples) {
    return Riff(Chunk("fmt ", Fmt(1, channels, rate, 16)) + Chunk("data", Pcm16(samples)));
}

/// A mono sine tone: seconds long at rate Hz, amplitude 0..1 of full scale.
inline std::vector<int16_t> Tone(double frequency, double seconds, int rate, double amplitude = 0.5) {
    std::vector<int16_t> samples(static_cast<size_t>(std::lround(seconds * rate)));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(amplitude * 32767 * std::sin(2 * M_PI * frequency * i / rate)));
    return samples;
}

} // namespace engine::testing
