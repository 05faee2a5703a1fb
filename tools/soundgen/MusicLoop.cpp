/*
 * Turns short scores into four-bar tracks by placing notes on a grid worked out from the tempo and
 * adding them to one shared Synth buffer. The layers simply sum, so their gains set only the
 * balance between them, not the final loudness. The buffer runs past the four bars to catch notes
 * that are still sounding. Clip() therefore comes after all the layers: it folds that extra
 * stretch into the start and cuts it off.
 */
#include "tools/soundgen/MusicLoop.h"

#include "tools/soundgen/SoundSet.h"

namespace soundgen {

namespace {
constexpr int kBars = 4;
// This has to outlast the longest overhang. The last pad runs a tenth of a bar over, about 0.26 s
// at 92 beats per minute.
constexpr double kTail = 2;   // seconds rendered past the end, mixed back into the start
constexpr double kPeak = 0.7; // of full scale: music sits under the effects

const std::vector<double> kMajor = {0, 4, 7};
const std::vector<double> kMinor = {0, 3, 7};
const std::vector<double> kMajor7 = {0, 4, 7, 11};
const std::vector<double> kMinor7 = {0, 3, 7, 10};
} // namespace

MusicLoop::MusicLoop(double bpm, uint32_t seed) : _bpm(bpm), _synth(kBars * 4 * 60.0 / bpm + kTail, seed) {}

void MusicLoop::Pads(const std::vector<Chord>& chords, Wave wave, double gain) {
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (double tone : chords[bar].tones) {
            const double pitch = Note(chords[bar].root + tone);
            // The extra tenth of a bar lets each chord overlap the 0.08 s attack of the next, so
            // no gap opens at the bar line.
            _synth.Tone(bar * BarLength(), BarLength() * 1.1, wave, pitch, pitch, gain, {0.08, 1.5}, 0.08);
        }
}

void MusicLoop::Arpeggio(const std::vector<Chord>& chords, Wave wave, double gain) {
    const double step = Beat() / 4;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        for (int i = 0; i < 16; ++i) {
            const size_t n = chord.tones.size();
            // Climbs through the tones, repeats them an octave up, then starts again. A major
            // triad gives 0, 4, 7, 12, 16, 19, so the bar ends partway through the third pass and
            // the next bar starts afresh; four tones fit exactly twice. A chord needs at least one
            // tone, as n is a divisor.
            const double pitch = Note(chord.root + chord.tones[static_cast<size_t>(i) % n] + 12 * ((i / static_cast<int>(n)) % 2));
            _synth.Tone(bar * BarLength() + i * step, step * 0.9, wave, pitch, pitch, gain, {0.003, step * 0.5});
        }
    }
}

void MusicLoop::Bass(const std::vector<Chord>& chords, Wave wave, double gain) {
    const double step = Beat() / 2;
    for (size_t bar = 0; bar < chords.size(); ++bar)
        for (int i = 0; i < 8; ++i) {
            // A root of -9 gives -33 on the beat (about 65 Hz) and -21 between beats (about 131
            // Hz).
            const double pitch = Note(chords[bar].root - 24 + (i % 2 ? 12 : 0));
            _synth.Tone(bar * BarLength() + i * step, step * 0.85, wave, pitch, pitch, gain, {0.005, step * 0.6});
        }
}

void MusicLoop::Melody(const std::vector<ScoreNote>& notes, Wave wave, double gain) {
    const double eighth = Beat() / 2;
    double at = 0;
    for (const ScoreNote& note : notes) {
        const double length = note.eighths * eighth;
        if (note.pitch != kRest) {
            const double pitch = Note(note.pitch);
            // Sounding for 92% of the length leaves a small gap, so repeated pitches stay separate
            // notes. Only notes longer than an eighth get vibrato.
            _synth.Tone(at, length * 0.92, wave, pitch, pitch, gain, {0.01, length * 0.8}, length > eighth ? 0.15 : 0);
        }
        // Rests move the time on too. Each score in Tracks() adds up to 32 eighths, exactly four
        // bars.
        at += length;
    }
}

// Snares and hats draw on the synth's one random sequence, so changing a hit also changes the
// noise of those after it.
void MusicLoop::Drums(const std::string& pattern, double gain) {
    const double step = Beat() / 4;
    for (int bar = 0; bar < kBars; ++bar)
        for (size_t i = 0; i < pattern.size(); ++i) {
            const double at = bar * BarLength() + static_cast<double>(i) * step;
            switch (pattern[i]) {
            case 'k':
                _synth.Tone(at, 0.2, Wave::Sine, 130, 45, gain, {0.001, 0.07});
                break;
            case 's':
                _synth.Noise(at, 0.18, gain * 0.6, {0.001, 0.05}, 6000, 3000, 900);
                _synth.Tone(at, 0.1, Wave::Triangle, 200, 160, gain * 0.3, {0.001, 0.03});
                break;
            case 'h':
                _synth.Noise(at, 0.05, gain * 0.25, {0.001, 0.012}, 10000, 9000, 6000);
                break;
            default:
                break;
            }
        }
}

engine::AudioClip MusicLoop::Clip(const std::string& name) {
    // Folding comes first so that Samples() measures the peak where tail and start have been
    // summed. Voices added after this would lose whatever runs past the loop's end.
    _synth.Loop(kBars * BarLength());
    return engine::AudioClip(name, Synth::kRate, 1, _synth.Samples(kPeak), "music/" + name);
}

std::vector<engine::AudioClip> MusicLoop::Tracks() {
    std::vector<engine::AudioClip> tracks;

    // By day in the city: C major, bouncy, square lead over a plucked bass.
    const std::vector<Chord> street = {{-9, kMajor}, {-12, kMinor}, {-16, kMajor}, {-14, kMajor}};
    MusicLoop day(112, 101);
    day.Pads(street, Wave::Triangle, 0.09);
    day.Bass(street, Wave::Triangle, 0.4);
    day.Melody({{7, 1}, {10, 1}, {7, 1}, {3, 1}, {5, 1}, {7, 1}, {kRest, 1}, {-2, 1},
                {3, 1}, {7, 1}, {3, 1}, {0, 1}, {2, 1}, {3, 1}, {kRest, 1}, {-5, 1},
                {0, 1}, {3, 1}, {8, 1}, {3, 1}, {0, 1}, {3, 1}, {5, 1}, {3, 1},
                {2, 1}, {5, 1}, {10, 1}, {5, 1}, {2, 1}, {0, 1}, {-2, 1}, {kRest, 1}},
               Wave::Square, 0.1);
    day.Drums("k.h.s.h.k.hks.h.", 0.6);
    tracks.push_back(day.Clip("Street"));

    // At sunset by the sea: F major sevenths, slow, soft triangle arpeggios.
    const std::vector<Chord> promenade = {{-16, kMajor7}, {-19, kMinor7}, {-23, kMajor7}, {-21, kMajor}};
    MusicLoop sunset(92, 102);
    sunset.Pads(promenade, Wave::Sine, 0.1);
    sunset.Arpeggio(promenade, Wave::Triangle, 0.08);
    sunset.Bass(promenade, Wave::Sine, 0.35);
    sunset.Melody({{0, 2}, {3, 2}, {7, 3}, {5, 1}, {8, 3}, {7, 1}, {5, 2}, {0, 2},
                   {5, 2}, {3, 2}, {1, 2}, {0, 2}, {-2, 3}, {0, 1}, {1, 2}, {3, 2}},
                  Wave::Triangle, 0.2);
    sunset.Drums("k...h...k.h.h...", 0.45);
    tracks.push_back(sunset.Clip("Promenade"));

    // At night under neon: A minor, driving, saw arpeggios on four to the floor.
    const std::vector<Chord> neon = {{-12, kMinor}, {-16, kMajor}, {-9, kMajor}, {-14, kMajor}};
    MusicLoop night(124, 103);
    night.Arpeggio(neon, Wave::Saw, 0.06);
    night.Bass(neon, Wave::Saw, 0.22);
    night.Melody({{0, 2}, {3, 2}, {7, 2}, {5, 1}, {3, 1}, {3, 3}, {0, 1}, {3, 2}, {5, 2},
                  {7, 2}, {10, 2}, {7, 2}, {5, 1}, {3, 1}, {5, 3}, {2, 1}, {-2, 2}, {2, 2}},
                 Wave::Square, 0.09);
    night.Drums("k.h.s.h.k.h.s.hh", 0.6);
    tracks.push_back(night.Clip("Neon"));

    return tracks;
}

} // namespace soundgen
