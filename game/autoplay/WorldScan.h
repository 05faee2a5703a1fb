#pragma once
// WorldScan: the things the bot looks at in one frame, found in one pass over the live components
// of the loaded scenes (only those on active objects, as the player sees them): the hands, the
// in-game screen, the joystick, the boss (on a boss level), the runners, obstacles, safes, weapons
// and coins. Each is found by its exact type.
#include <vector>

#include "engine/app/World.h"

namespace Sources {

class BeerMan;
class Boss;
class HandsController;
class JoystickController;
class Money;
class Obstacle;
class Safe;
class Weapon;
namespace UI {
class ScreenGame;
}

struct WorldScan {
    /// Scans the world.
    explicit WorldScan(const engine::World& world);

    HandsController* hands = nullptr;
    UI::ScreenGame* screen = nullptr;
    JoystickController* joystick = nullptr;
    Boss* boss = nullptr;
    std::vector<BeerMan*> runners;
    std::vector<Obstacle*> obstacles;
    std::vector<Safe*> safes;
    std::vector<Weapon*> weapons;
    std::vector<Money*> coins;
};

} // namespace Sources
