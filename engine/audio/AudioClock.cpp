/*
 * Maps elapsed playback to a place in a clip: 5 s into a 2 s clip is 1 when looping, 2 otherwise.
 */
#include "engine/audio/AudioClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

double AudioClock::Position(double elapsed, double length, bool loop) {
    // The length test also keeps fmod from returning NaN for a zero length.
    if (elapsed <= 0 || length <= 0) return 0;
    return loop ? std::fmod(elapsed, length) : std::min(elapsed, length);
}

} // namespace engine
