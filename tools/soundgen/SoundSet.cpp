#include "tools/soundgen/SoundSet.h"

#include <cmath>
#include <functional>

#include "tools/soundgen/Synth.h"

namespace soundgen {

double Note(double semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12); }

namespace {

constexpr double kPeak = 0.89;  // of full scale: every effect as loud as the others, -1 dB

/// Adds `count` short bright blips at random moments within [start, start + span], each a random
/// note from `lowest` up to `range` semitones higher: coins spilling out.
void Glitter(Synth& s, double start, double span, int count, double lowest, double range, double gain) {
    for (int i = 0; i < count; ++i) {
        const double at = start + span * s.Random();
        const double pitch = Note(lowest + range * s.Random());
        s.Tone(at, 0.15, Wave::Square, pitch, pitch, gain, {0.001, 0.04});
    }
}

Synth Click() {
    Synth s(0.05, 11);
    s.Tone(0, 0.04, Wave::Sine, 1900, 1300, 1, {0.001, 0.008});
    s.Noise(0, 0.01, 0.3, {0.0005, 0.002}, 6000, 3000, 1500);
    return s;
}

Synth Reach() {  // the arm stretching out: a springy rising glide
    Synth s(0.4, 12);
    s.Tone(0, 0.38, Wave::Triangle, 260, 780, 0.8, {0.03, 0.2}, 0.3);
    s.Tone(0, 0.38, Wave::Sine, 520, 1560, 0.3, {0.03, 0.15});
    s.Noise(0, 0.3, 0.15, {0.05, 0.12}, 800, 3000);
    return s;
}

Synth Snatch() {  // a quick grab, then the bottle's clink
    Synth s(0.35, 13);
    s.Noise(0, 0.09, 0.6, {0.005, 0.03}, 1200, 4000, 300);
    for (double partial : {2093.0, 3371.0, 5230.0})
        s.Tone(0.06, 0.28, Wave::Sine, partial, partial, 0.35, {0.001, 0.07});
    return s;
}

Synth Gulp() {  // three swallows
    Synth s(0.72, 14);
    for (double at : {0.0, 0.24, 0.48}) {
        s.Tone(at, 0.16, Wave::Sine, 210, 95, 0.9, {0.01, 0.05});
        s.Noise(at + 0.02, 0.1, 0.25, {0.01, 0.03}, 500, 250);
    }
    return s;
}

Synth Whoosh() {  // the throw: air rushing past, rising then falling
    Synth s(0.45, 15);
    s.Noise(0, 0.22, 0.8, {0.2, 0}, 500, 2800, 150);
    s.Noise(0.2, 0.25, 0.8, {0.002, 0.08}, 2800, 600, 150);
    return s;
}

Synth Smash() {  // glass breaking: a crack, shards ringing out, a dull knock under it
    Synth s(0.8, 16);
    s.Noise(0, 0.5, 0.9, {0.001, 0.12}, 9000, 4000, 1800);
    s.Tone(0, 0.12, Wave::Sine, 140, 70, 0.6, {0.001, 0.04});
    for (int i = 0; i < 14; ++i) {
        const double at = 0.01 + 0.35 * s.Random() * s.Random();
        const double pitch = 2400 + 5200 * s.Random();
        s.Tone(at, 0.3, Wave::Sine, pitch, pitch * 0.98, 0.12 + 0.12 * s.Random(), {0.001, 0.03 + 0.06 * s.Random()});
    }
    return s;
}

Synth Bounce() {  // a glove hitting something that does not give: a rubbery thud
    Synth s(0.32, 17);
    s.Tone(0, 0.3, Wave::Sine, 190, 85, 1, {0.002, 0.09}, 0.4);
    s.Noise(0, 0.04, 0.4, {0.001, 0.01}, 2500, 800);
    return s;
}

Synth Break() {  // wood and plastic giving way: splintering crackles and a heavy knock
    Synth s(0.7, 18);
    s.Tone(0, 0.2, Wave::Sine, 95, 45, 0.9, {0.002, 0.07});
    for (int i = 0; i < 9; ++i) {
        const double at = 0.3 * s.Random();
        s.Noise(at, 0.09, 0.35 + 0.35 * s.Random(), {0.001, 0.02 + 0.02 * s.Random()}, 1500 + 3000 * s.Random(), 600, 200);
    }
    s.Noise(0, 0.6, 0.35, {0.002, 0.15}, 900, 300);
    return s;
}

Synth Fall() {  // a man going down: a falling "whoa" and the thump on the ground
    Synth s(0.8, 19);
    s.Tone(0, 0.38, Wave::Triangle, 520, 190, 0.55, {0.02, 0}, 0.5);
    s.Tone(0, 0.38, Wave::Sine, 1040, 380, 0.2, {0.02, 0.2});
    s.Tone(0.4, 0.3, Wave::Sine, 90, 45, 1, {0.002, 0.08});
    s.Noise(0.4, 0.3, 0.5, {0.002, 0.06}, 1200, 300);
    return s;
}

Synth SafePickup() {  // a steel box grabbed: a metallic clank
    Synth s(0.5, 20);
    for (double partial : {523.0, 1231.0, 1867.0, 2749.0, 3511.0})
        s.Tone(0, 0.48, Wave::Sine, partial, partial, 0.3, {0.001, 0.06 + 40 / partial});
    s.Noise(0, 0.03, 0.5, {0.0005, 0.008}, 7000, 3000, 1000);
    return s;
}

Synth SafeBurst() {  // the safe bursting open, coins spilling out
    Synth s(1.0, 21);
    s.Tone(0, 0.5, Wave::Sine, 75, 38, 1, {0.003, 0.15});
    s.Noise(0, 0.7, 0.8, {0.002, 0.18}, 3500, 400);
    Glitter(s, 0.12, 0.6, 10, 19, 12, 0.07);
    return s;
}

Synth Coin(int step) {  // two bright notes; each step of a shower a scale degree higher
    static const int kDegrees[] = {0, 2, 4, 5, 7, 9, 11, 12};
    const double root = 14 + kDegrees[step];  // B5 and up
    Synth s(0.3, 22);
    s.Tone(0, 0.07, Wave::Square, Note(root), Note(root), 0.35, {0.001, 0});
    s.Tone(0.07, 0.22, Wave::Square, Note(root + 5), Note(root + 5), 0.35, {0.001, 0.07});
    s.Tone(0.07, 0.22, Wave::Sine, Note(root + 17), Note(root + 17), 0.15, {0.001, 0.05});
    return s;
}

Synth BossHit() {  // a heavy punch and a grunt
    Synth s(0.5, 23);
    s.Tone(0, 0.25, Wave::Sine, 110, 48, 1, {0.002, 0.07});
    s.Noise(0, 0.15, 0.7, {0.001, 0.04}, 3000, 600);
    s.Tone(0.05, 0.22, Wave::Saw, 150, 110, 0.25, {0.02, 0.08}, 0.6);
    return s;
}

Synth BossDefeat() {  // a long fall in pitch into an explosion, and a glitter of coins
    Synth s(1.8, 24);
    s.Tone(0, 0.9, Wave::Saw, 420, 70, 0.35, {0.01, 0}, 0.8);
    s.Tone(0.85, 0.8, Wave::Sine, 70, 30, 1, {0.003, 0.25});
    s.Noise(0.85, 0.9, 0.8, {0.003, 0.25}, 4000, 300);
    Glitter(s, 1.0, 0.7, 14, 21, 14, 0.06);
    return s;
}

Synth Win() {  // a fanfare: a rising arpeggio into a held major chord
    Synth s(1.9, 25);
    const double arpeggio[] = {3, 7, 10, 15};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const double at = 0.12 * i;
        s.Tone(at, 0.16, Wave::Square, Note(arpeggio[i]), Note(arpeggio[i]), 0.22, {0.004, 0.12});
        s.Tone(at, 0.16, Wave::Triangle, Note(arpeggio[i] - 12), Note(arpeggio[i] - 12), 0.3, {0.004, 0.12});
    }
    for (double chord : {3.0, 7.0, 10.0, 15.0}) {
        s.Tone(0.5, 1.35, Wave::Square, Note(chord), Note(chord), 0.12, {0.01, 0.6}, 0.12);
        s.Tone(0.5, 1.35, Wave::Triangle, Note(chord - 12), Note(chord - 12), 0.18, {0.01, 0.7});
    }
    s.Noise(0.5, 0.3, 0.2, {0.001, 0.08}, 8000, 5000, 3000);
    return s;
}

} // namespace

std::vector<engine::AudioClip> SoundSet::Effects() {
    const std::vector<std::pair<std::string, std::function<Synth()>>> recipes = {
        {"click", Click},        {"reach", Reach},           {"snatch", Snatch},         {"gulp", Gulp},
        {"whoosh", Whoosh},      {"smash", Smash},           {"bounce", Bounce},         {"break", Break},
        {"fall", Fall},          {"safe_pickup", SafePickup}, {"safe_burst", SafeBurst},
    };
    std::vector<engine::AudioClip> clips;
    auto add = [&](const std::string& name, const Synth& synth) {
        clips.emplace_back(name, Synth::kRate, 1, synth.Samples(kPeak), "sounds/" + name);
    };
    for (const auto& [name, recipe] : recipes) add(name, recipe());
    for (int step = 0; step < 8; ++step) add("coin_" + std::to_string(step), Coin(step));
    add("boss_hit", BossHit());
    add("boss_defeat", BossDefeat());
    add("win", Win());
    return clips;
}

} // namespace soundgen
