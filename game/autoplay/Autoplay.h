#pragma once
// Autoplay: the game playing itself (--autoplay). An input hook of the runner: before every frame
// the level watch looks at the world and the bot (AutoPlayer) adds a finger's pointer events to the
// frame's input, as a person's finger would. Each level that is over is reported on a line of its
// own (LevelResult); after the given number of levels won, it quits the game the way a person
// closing it would (a quit event: the session is saved). Finish reports the level still under way,
// if any, and a summary:
//   autoplay: 15 levels played, 15 won (100 %) in 402.5 s of game time; slowest: level 9, 44.1 s; 96 coins, score 960
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/app/InputHook.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/LevelResult.h"
#include "game/autoplay/LevelWatch.h"

namespace Sources {

class Autoplay final : public engine::InputHook {
public:
    /// levels: quit after this many levels won (0: play on until the run ends); seed: the run's,
    /// for the report; out: where the report lines go.
    Autoplay(int levels, uint64_t seed, std::ostream& out);

    void BeforeFrame(engine::World& world, double delta, std::vector<engine::InputEvent>& events) override;
    /// Reports the level under way (not won) and the summary; the results, in order.
    const std::vector<LevelResult>& Finish();

private:
    void Report(LevelResult result);

    int _levels;
    uint64_t _seed;
    std::ostream& _out;
    LevelWatch _watch;
    AutoPlayer _player;
    std::vector<LevelResult> _results;
    int _won = 0;
    bool _quit = false;
};

} // namespace Sources
