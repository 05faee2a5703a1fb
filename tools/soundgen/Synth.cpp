/*
 * Mixes voices into a buffer of doubles and converts the result to 16-bit samples. Tone and Noise
 * each hand Add a function that makes the next raw sample; Add shapes it with the envelope and
 * gain and sums it in. Those functions carry state between calls, so Add must run them in time
 * order. The mix may exceed 1 until Samples scales it.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

namespace {

constexpr double kTau = 6.283185307179586;

double Shape(Wave wave, double phase) {  // phase in [0, 1)
    switch (wave) {
    case Wave::Sine: return std::sin(kTau * phase);
    case Wave::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    case Wave::Square: return phase < 0.5 ? 1 : -1;
    case Wave::Saw: return 2 * phase - 1;
    }
    return 0;
}

double Level(const Envelope& e, double t) {
    // With an attack of 0 this test fails from t = 0 on, so nothing is divided by zero.
    if (t < e.attack) return t / e.attack;
    return e.decay > 0 ? std::exp(-(t - e.attack) / e.decay) : 1;
}

int16_t ToPcm(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)); }

} // namespace

// The generator can never leave a state of 0, so seed 0 is replaced and gives the same sequence as
// seed 1.
Synth::Synth(double seconds, uint32_t seed)
    : _buffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.0), _state(seed ? seed : 1) {}

double Synth::Random() {
    // xorshift32: the same seed gives the same sequence everywhere.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return _state / 4294967296.0;
}

void Synth::Add(double start, double length, const Envelope& envelope, double gain, auto&& sample) {
    const long first = std::lround(start * kRate);
    const long count = std::lround(length * kRate);
    for (long i = 0; i < count; ++i) {
        const long at = first + i;
        // Skipped samples do not call sample(), so noise outside the buffer uses up no random
        // numbers.
        if (at < 0 || at >= static_cast<long>(_buffer.size())) continue;
        const double t = static_cast<double>(i) / kRate;
        _buffer[static_cast<size_t>(at)] += gain * Level(envelope, t) * sample(t, length);
    }
}

void Synth::Tone(double start, double length, Wave wave, double from, double to, double gain, Envelope envelope,
                 double vibrato) {
    double phase = 0;
    Add(start, length, envelope, gain, [&](double t, double total) {
        const double glide = from * std::pow(to / from, t / total);
        const double frequency = glide * std::pow(2.0, vibrato * std::sin(kTau * 6 * t) / 12);
        const double value = Shape(wave, phase);
        // Accumulating the phase keeps the wave continuous while glide and vibrato change the
        // frequency.
        phase = std::fmod(phase + frequency / kRate, 1.0);
        return value;
    });
}

void Synth::Noise(double start, double length, double gain, Envelope envelope, double cutoffFrom, double cutoffTo,
                  double highPass) {
    double low = 0, previousLow = 0, high = 0;
    Add(start, length, envelope, gain, [&](double t, double total) {
        const double cutoff = cutoffFrom * std::pow(cutoffTo / cutoffFrom, t / total);
        // The share of the distance to the new random value that low covers in one sample: about
        // 0.57 at 3000 Hz.
        const double a = 1 - std::exp(-kTau * cutoff / kRate);
        low += a * (2 * Random() - 1 - low);
        if (highPass <= 0) return low;
        const double r = std::exp(-kTau * highPass / kRate);
        high = r * (high + low - previousLow);
        previousLow = low;
        return high;
    });
}

std::vector<int16_t> Synth::Samples(double peak) const {
    double loudest = 0;
    for (double v : _buffer) loudest = std::max(loudest, std::abs(v));
    const double scale = loudest > 0 ? peak / loudest : 0;
    std::vector<int16_t> out;
    out.reserve(_buffer.size());
    for (double v : _buffer) out.push_back(ToPcm(v * scale));
    return out;
}

void Synth::Loop(double seconds) {
    const size_t length = static_cast<size_t>(std::lround(seconds * kRate));
    // The modulo wraps a tail longer than the loop round more than once, so length must not be 0.
    // With a loop of 189000 samples, sample 189000 is added to sample 0.
    for (size_t i = length; i < _buffer.size(); ++i) _buffer[i % length] += _buffer[i];
    _buffer.resize(length);
}

} // namespace soundgen
