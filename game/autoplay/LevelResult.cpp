/*
 * Formats one level's result as text, with the boss mark and the won or not won wording chosen by
 * its flags.
 */
#include "game/autoplay/LevelResult.h"

#include <fmt/format.h>

namespace Sources {

std::string LevelResult::Line() const {
    return fmt::format("level {} ({}scene {}, seed {}): {} {:.1f} s; thrown {}, hits {}, bounces {}, coins {}, score {}", level,
                       bossLevel ? "boss, " : "", scene, seed, won ? "won in" : "not won after", seconds, thrown, hits, bounces,
                       coins, score);
}

} // namespace Sources
