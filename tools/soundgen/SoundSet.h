#pragma once
// SoundSet: the game's sound effects, each made from Synth voices by a recipe of its own. Every
// recipe seeds its own noise, so each sound comes out the same on every run whatever else is made.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace soundgen {

class SoundSet {
public:
    /// Every effect as a mono clip named after its file ("snatch" → sounds/snatch.wav), in a fixed
    /// order: button click, reach, snatch, gulp, whoosh, smash, bounce, break, fall, safe pickup and
    /// burst, the coins of a shower (coin_0 to coin_7, rising), boss hit and defeat, win fanfare.
    static std::vector<engine::AudioClip> Effects();
};

/// The frequency in Hz of a note counted in semitones from A4 (440 Hz).
double Note(double semitonesFromA4);

} // namespace soundgen
