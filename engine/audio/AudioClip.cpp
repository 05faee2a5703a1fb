/*
 * Rejects malformed clips at construction, so that frames() and length() can divide by the channel
 * count and sample rate without testing for zero.
 */
#include "engine/audio/AudioClip.h"

#include "engine/base/Errors.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples, std::string contentPath)
    : _name(std::move(name)), _contentPath(std::move(contentPath)), _sampleRate(sampleRate), _channels(channels),
      _samples(std::move(samples)) {
    if (_channels != 1 && _channels != 2)
        throw ArgumentError("audio clip \"" + _name + "\": " + std::to_string(_channels) + " channels (1 or 2 only)");
    if (_sampleRate <= 0) throw ArgumentError("audio clip \"" + _name + "\": sample rate " + std::to_string(_sampleRate));
    // Must come after the channel check, which rules out a zero divisor. Five samples in stereo
    // leave a remainder of 1 and throw.
    if (_samples.size() % static_cast<size_t>(_channels) != 0)
        throw ArgumentError("audio clip \"" + _name + "\": samples do not fill whole stereo frames");
}

} // namespace engine
