/*
 * Turns a series of world scans into one LevelResult per level. Look drives it: new hands in the
 * scan end the level under way and start the next through Begin, then Follow brings the result up
 * to date, and a win closes it once the coins are in or the wait is over. Throws, hits, bounces
 * and coins are partly found by comparing with the look before, so what comes and goes between two
 * looks is not counted.
 */
#include "game/autoplay/LevelWatch.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/app/Prefs.h"
#include "engine/core/Scene.h"
#include "game/actors/BeerMan.h"
#include "game/actors/Boss.h"
#include "game/actors/Money.h"
#include "game/app/Game.h"
#include "game/app/PrefUtils.h"
#include "game/player/HandsController.h"
#include "game/player/Weapon.h"
#include "game/ui/ScreenGame.h"

namespace Sources {

namespace {

/// Longest wait for the coins after a win, seconds of game time.
constexpr double kCoinWait = 6;
constexpr const char* kScoreKey = "pref_score";

} // namespace

std::optional<LevelResult> LevelWatch::Look(engine::World& world, const WorldScan& scan) {
    HandsController* hands = scan.hands;
    std::optional<LevelResult> over;
    // The old result is copied out before Begin overwrites it. A scan without hands ends the level
    // too, and nothing new starts until hands appear.
    if (_open && _hands.Get() != hands) {  // another level took its place (or is loading)
        over = _result;
        _open = false;
    }
    // A settled level keeps its hands in _hands, so it is not started a second time while it stays
    // on screen.
    if (hands && _hands.Get() != hands) Begin(world, scan);
    if (!_open) return over;
    Follow(world, scan);
    const bool coinsPending = !scan.coins.empty();  // collected coins are switched off
    // With coins still out, a win at 100 s is returned at the first look from 106 s on.
    if (_wonAt && (!coinsPending || world.time().time - *_wonAt >= kCoinWait)) {
        _open = false;
        return _result;
    }
    return over;
}

std::optional<LevelResult> LevelWatch::Unfinished() const { return _open ? std::optional<LevelResult>(_result) : std::nullopt; }

void LevelWatch::Begin(engine::World& world, const WorldScan& scan) {
    const HandsController& hands = *scan.hands;
    _hands = scan.hands;
    _open = true;
    _result = LevelResult{};
    _result.level = engine::Prefs::GetInt(Utils::PrefUtils::PREF_LEVEL, 0);
    const engine::Scene* scene = hands.gameObject()->scene();
    _result.scene = scene ? scene->buildIndex : -1;
    const auto& rows = Game::Config().LevelSettings();
    // The settings repeat every 15 levels: level 17 uses row 2. A negative level becomes a huge
    // row and fails the size checks below, which leaves no bottles and no boss.
    const size_t row = static_cast<size_t>(_result.level % 15);
    _bottles = row < rows.size() ? rows[row].bottles : 0;
    _result.bossLevel = row < rows.size() && rows[row].bossLevel;
    _start = world.time().time;
    _wonAt.reset();
    // The baseline for hits: only health lost after this look counts.
    _bossHealth = scan.boss ? scan.boss->CurrentHealth() : 0;
    _bounced = false;
    _thrownWeapons.clear();
    _flyingCoins.clear();
}

void LevelWatch::Follow(engine::World& world, const WorldScan& scan) {
    const HandsController& hands = *scan.hands;
    const double now = world.time().time;
    if (_result.bossLevel) {
        // A weapon counts once, when first seen active; the list remembers it from then on.
        for (Weapon* weapon : scan.weapons)
            if (weapon->IsActive() && std::find(_thrownWeapons.begin(), _thrownWeapons.end(), weapon) == _thrownWeapons.end()) {
                _thrownWeapons.emplace_back(weapon);
                ++_result.thrown;
            }
        if (const Boss* boss = scan.boss) {
            const float health = boss->CurrentHealth();
            // A fall from 10 to 7 between two looks adds 3 hits; a rise only moves the baseline.
            if (health < _bossHealth) _result.hits += static_cast<int>(std::lround(_bossHealth - health));
            _bossHealth = health;
        }
    } else {
        // Worked out afresh at each look, not added up: 10 bottles with Targets() at 4 give 6
        // thrown.
        _result.thrown = _bottles - hands.Targets();
        _result.hits = static_cast<int>(std::count_if(scan.runners.begin(), scan.runners.end(), [](const BeerMan* r) { return r->IsDead(); }));
    }
    // The player flinches ("Hit") when the hands bounce off an obstacle.
    const auto* animator = hands.gameObject()->GetComponent<engine::Animator>();
    const bool bouncing = animator && animator->GetBool("Hit");
    // Only the change from false to true counts, so a flinch that lasts several looks is one
    // bounce.
    _result.bounces += bouncing && !_bounced;
    _bounced = bouncing;
    CountCoins(scan);
    _result.score = engine::Prefs::GetInt(kScoreKey, 0);

    const UI::ScreenGame* screen = scan.screen;
    const bool won = screen && screen->NextButton() && screen->NextButton()->activeInTree();
    if (won && !_wonAt) {
        _wonAt = now;
        _result.won = true;
    }
    // The time stands still from the look that sees the win.
    if (!_wonAt) _result.seconds = now - _start;
}

// Coins already known are checked before new ones are added. The list holds its own refs because a
// coin that has been switched off is no longer among the scan's coins.
void LevelWatch::CountCoins(const WorldScan& scan) {
    // A coin that was seen flying and is switched off now has reached the counter.
    std::erase_if(_flyingCoins, [this](const engine::Ref<Money>& coin) {
        if (!coin) return true;  // gone with its scene
        if (coin->gameObject()->activeInTree()) return false;
        ++_result.coins;
        return true;
    });
    for (Money* coin : scan.coins)
        if (coin->IsActive() && std::find(_flyingCoins.begin(), _flyingCoins.end(), coin) == _flyingCoins.end())
            _flyingCoins.emplace_back(coin);
}

} // namespace Sources
