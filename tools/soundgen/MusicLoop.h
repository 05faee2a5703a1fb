#pragma once
// MusicLoop: one looping music track of the game: four bars of chords, a bass line, a melody and
// drums at a tempo, rendered with Synth voices so that its end runs on into its start without a
// seam. Tracks() holds the three scores, one per level scene.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tools/soundgen/Synth.h"

namespace soundgen {

/// A note of a melody: semitones from A4 (kRest for silence) and a length in eighths.
struct ScoreNote {
    double pitch;
    int eighths;
};
inline constexpr double kRest = -1000;

/// A bar's chord: its root (semitones from A4) and its tones above the root.
struct Chord {
    double root;
    std::vector<double> tones;
};

class MusicLoop {
public:
    /// Four bars of 4/4 at this tempo (beats per minute); seed starts the drums' noise.
    MusicLoop(double bpm, uint32_t seed);

    /// Each bar's chord held in `wave`, a little longer than the bar, the tones above its root.
    void Pads(const std::vector<Chord>& chords, Wave wave, double gain);
    /// Each bar's chord broken into sixteenths, up through its tones, in `wave`.
    void Arpeggio(const std::vector<Chord>& chords, Wave wave, double gain);
    /// Each bar's root two octaves down, on every eighth, jumping an octave on the off-beats.
    void Bass(const std::vector<Chord>& chords, Wave wave, double gain);
    /// The melody, note after note from the start.
    void Melody(const std::vector<ScoreNote>& notes, Wave wave, double gain);
    /// A drum pattern of sixteen steps repeated every bar: 'k' kick, 's' snare, 'h' hat, '.' none.
    void Drums(const std::string& pattern, double gain);

    /// The track as a clip named after its file ("Street" → music/Street.wav).
    engine::AudioClip Clip(const std::string& name);

    /// The three tracks: "Street" (by day), "Promenade" (at sunset), "Neon" (at night).
    static std::vector<engine::AudioClip> Tracks();

private:
    double Beat() const { return 60.0 / _bpm; }
    double BarLength() const { return 4 * Beat(); }

    double _bpm;
    Synth _synth;
};

} // namespace soundgen
