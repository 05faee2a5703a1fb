#pragma once
// LevelResult: how one level went, as the autoplay run reports it on a line of its own:
//   level 3 (scene 1, seed 7): won in 31.2 s; thrown 2, hits 2, bounces 1, coins 10, score 120
//   level 4 (boss, scene 1, seed 7): won in 25.0 s; thrown 3, hits 3, bounces 0, coins 12, score 240
// On a boss level "thrown" and "hits" count the weapons. Times are seconds of game time from the
// level scene's first frame to the win (or to the end of the run for a level not won).
#include <cstdint>
#include <string>

namespace Sources {

struct LevelResult {
    int level = 0;          // the stored level played
    int scene = 0;          // its level scene's build number
    uint64_t seed = 0;      // the run's seed
    bool bossLevel = false;
    bool won = false;
    double seconds = 0;
    int thrown = 0;         // bottles that left the hand (weapons on a boss level)
    int hits = 0;           // runners knocked out (weapons that reached the boss)
    int bounces = 0;        // times the hands bounced off an obstacle
    int coins = 0;          // coins that reached the score counter
    int score = 0;          // the stored score afterwards

    /// The report line, without a line break.
    std::string Line() const;
};

} // namespace Sources
