/*
 * Converts decibels to gain factors and multiplies them up the parent chain: -20 dB under a -20 dB
 * parent gives 0.1 × 0.1 = 0.01, and one silent group silences all below it.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <cmath>

namespace engine {

float DecibelsToGain(float decibels) {
    return decibels <= kSilentDecibels ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

float AudioMixerGroup::Gain() const {
    float gain = 1;
    for (const AudioMixerGroup* g = this; g; g = g->_parent) gain *= DecibelsToGain(g->_volume);
    return gain;
}

} // namespace engine
