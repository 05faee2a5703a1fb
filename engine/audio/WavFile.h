#pragma once
// Reading and writing WAV files: RIFF/WAVE with a "fmt " chunk of 16-bit PCM, mono or stereo, and a "data"
// chunk; other chunks (LIST, fact, cue, ...) are skipped.
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// The clip in a WAV file, named name and remembered as loaded from contentPath. Throws DataError
/// naming the file when it is missing, is not a 16-bit PCM mono or stereo WAV, is truncated, or
/// holds no samples.
AudioClip ReadWavFile(const std::string& file, std::string name, std::string contentPath);
/// The bytes of a WAV file holding the clip: RIFF/WAVE, a 16-byte "fmt " chunk of 16-bit PCM and
/// a "data" chunk, nothing else.
std::string WavBytes(const AudioClip& clip);

} // namespace engine
