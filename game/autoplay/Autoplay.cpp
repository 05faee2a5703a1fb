/*
 * Drives an automatic run frame by frame and keeps its tally. Until it quits, each frame makes one
 * scan of the world, which the level watch reads first and the player then uses to choose input.
 * Levels that are over pass through Report, whose win count ends the run and whose stored results
 * feed the summary.
 */
#include "game/autoplay/Autoplay.h"

#include <fmt/format.h>

namespace Sources {

Autoplay::Autoplay(int levels, uint64_t seed, std::ostream& out) : _levels(levels), _seed(seed), _out(out) {}

void Autoplay::BeforeFrame(engine::World& world, double /*delta*/, std::vector<engine::InputEvent>& events) {
    if (_quit) return;
    const WorldScan scan(world);
    if (std::optional<LevelResult> over = _watch.Look(world, scan)) Report(*over);
    // Tested after Report, so the win that reaches the target quits in the same frame, before the
    // player adds input.
    if (_levels > 0 && _won >= _levels) {
        events.push_back(engine::InputEvent{engine::InputEvent::Type::Quit});
        _quit = true;
        return;
    }
    _player.Play(world, scan, events, _watch.Settled());
}

const std::vector<LevelResult>& Autoplay::Finish() {
    // Must precede the totals, so that the unfinished level counts as played.
    if (std::optional<LevelResult> unfinished = _watch.Unfinished()) Report(*unfinished);
    double seconds = 0;
    const LevelResult* slowest = nullptr;
    int coins = 0;
    for (const LevelResult& r : _results) {
        seconds += r.seconds;
        coins += r.coins;
        if (r.won && (!slowest || r.seconds > slowest->seconds)) slowest = &r;
    }
    const size_t played = _results.size();
    // With 3 won of 4 played this prints 75 %; with none played it prints 0 instead of dividing by
    // zero.
    std::string line = fmt::format("autoplay: {} level{} played, {} won ({:.0f} %) in {:.1f} s of game time", played,
                                   played == 1 ? "" : "s", _won, played ? 100.0 * _won / static_cast<double>(played) : 0.0, seconds);
    if (slowest) line += fmt::format("; slowest: level {}, {:.1f} s", slowest->level, slowest->seconds);
    // Coins are summed over the levels, but the score is the last result's alone, being a stored
    // total.
    line += fmt::format("; {} coins, score {}", coins, _results.empty() ? 0 : _results.back().score);
    _out << line << std::endl;
    return _results;
}

void Autoplay::Report(LevelResult result) {
    result.seed = _seed;
    _won += result.won;
    _out << result.Line() << std::endl;
    _results.push_back(result);
}

} // namespace Sources
