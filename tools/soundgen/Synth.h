#pragma once
// Synth: a mono sound being made, as a buffer of samples in [-1, 1] at a fixed rate, and the few
// voices the game's sounds are made of: tones that glide in pitch, filtered noise, each shaped by
// an attack and an exponential decay. Noise comes from the synth's own seeded generator, so the
// same calls give the same samples on every run.
#include <cstdint>
#include <vector>

namespace soundgen {

enum class Wave { Sine, Triangle, Square, Saw };

/// How loud a voice is over its life: a linear rise over `attack` seconds, then an exponential
/// fall with time constant `decay` seconds (0: no fall), cut at the voice's length.
struct Envelope {
    double attack = 0.002;
    double decay = 0;
};

class Synth {
public:
    static constexpr int kRate = 22050;  // Hz

    /// A silent buffer of this many seconds; seed starts the noise generator.
    Synth(double seconds, uint32_t seed);

    /// Adds a tone from `start` for `length` seconds whose pitch glides from `from` to `to` Hz
    /// (exponentially), at `gain`, shaped by the envelope. vibrato: depth in semitones at 6 Hz.
    void Tone(double start, double length, Wave wave, double from, double to, double gain, Envelope envelope,
              double vibrato = 0);
    /// Adds noise from `start` for `length` seconds at `gain`, low-passed by a one-pole filter whose
    /// cutoff glides from `cutoffFrom` to `cutoffTo` Hz, then high-passed at `highPass` Hz (0: not).
    void Noise(double start, double length, double gain, Envelope envelope, double cutoffFrom, double cutoffTo,
               double highPass = 0);
    /// A value of the noise generator in [0, 1), for choices that must repeat too.
    double Random();

    /// Seconds of sound.
    double length() const { return static_cast<double>(_buffer.size()) / kRate; }
    /// The mixed samples, scaled so that the loudest reaches `peak` of full scale (silence stays 0).
    std::vector<int16_t> Samples(double peak) const;
    /// Cuts the sound to its first `seconds` and mixes what lay beyond into its start, so that it
    /// loops without a seam (the tails of the last notes ring on into the first).
    void Loop(double seconds);

private:
    void Add(double start, double length, const Envelope& envelope, double gain, auto&& sample);

    std::vector<double> _buffer;
    uint32_t _state;
};

} // namespace soundgen
