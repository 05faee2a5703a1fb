#pragma once
// AudioClip: a sound held in memory as interleaved signed 16-bit samples (mono or stereo). Clips
// are immutable once made; sources and backends share them. Load them through the world's audio
// system (AudioSystem::LoadClip, once per content path) or make them in code.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    /// A clip of interleaved samples (channels 1 or 2, sampleRate in Hz). contentPath is where it
    /// was loaded from ("sounds/coin"), empty for clips made in code. Throws ArgumentError for a
    /// channel count other than 1 or 2, a sample rate of 0, or samples that do not fill whole frames.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples, std::string contentPath = "");

    /// The name callers use (the file stem for loaded clips: "coin").
    const std::string& name() const { return _name; }
    /// The content path it was loaded from, or empty.
    const std::string& contentPath() const { return _contentPath; }
    /// Samples per second per channel, in Hz.
    int frequency() const { return _sampleRate; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return _channels; }
    /// Sample frames (one sample per channel each).
    int64_t frames() const { return static_cast<int64_t>(_samples.size()) / _channels; }
    /// Seconds of sound.
    double length() const { return static_cast<double>(frames()) / _sampleRate; }
    /// The interleaved samples (left, right, left, ... for stereo).
    const std::vector<int16_t>& samples() const { return _samples; }

private:
    std::string _name;
    std::string _contentPath;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _samples;
};

} // namespace engine
