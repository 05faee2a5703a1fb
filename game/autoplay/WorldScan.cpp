/*
 * Sorts a world's components into typed pointers in a single walk. KindOf turns each component's
 * dynamic type into a Kind through a cache, and the constructor's switch files the component under
 * it. The pointers are plain and do not notice when a component goes away, so a scan is for use at
 * once; what must last longer belongs in a Ref, as LevelWatch does it.
 */
#include "game/autoplay/WorldScan.h"

#include <typeinfo>
#include <unordered_map>

#include "game/actors/BeerMan.h"
#include "game/actors/Boss.h"
#include "game/actors/Money.h"
#include "game/actors/Obstacle.h"
#include "game/actors/Safe.h"
#include "game/player/HandsController.h"
#include "game/player/JoystickController.h"
#include "game/player/Weapon.h"
#include "game/ui/ScreenGame.h"

namespace Sources {

namespace {

enum class Kind { Other, Hands, Screen, Joystick, Boss, Runner, Obstacle, Safe, Weapon, Coin };

// Only exact types match, so a class derived from one of these counts as Other. A new kind needs
// its enumerator, a line here and a case in the constructor.
Kind Classify(const std::type_info& type) {
    if (type == typeid(HandsController)) return Kind::Hands;
    if (type == typeid(UI::ScreenGame)) return Kind::Screen;
    if (type == typeid(JoystickController)) return Kind::Joystick;
    if (type == typeid(Boss)) return Kind::Boss;
    if (type == typeid(BeerMan)) return Kind::Runner;
    if (type == typeid(Obstacle)) return Kind::Obstacle;
    if (type == typeid(Safe)) return Kind::Safe;
    if (type == typeid(Weapon)) return Kind::Weapon;
    if (type == typeid(Money)) return Kind::Coin;
    return Kind::Other;
}

/// The kind of a component's exact type; comparing type names is slow, so each type's kind is
/// worked out once.
Kind KindOf(const engine::Component& c) {
    // Shared by all scans and not locked, so scans must not run on several threads at once.
    static std::unordered_map<const std::type_info*, Kind> known;
    const std::type_info& type = typeid(c);
    // One lookup both finds and inserts; Other is a placeholder that Classify replaces for a new
    // type.
    auto [entry, added] = known.try_emplace(&type, Kind::Other);
    if (added) entry->second = Classify(type);
    return entry->second;
}

template <class T>
void KeepFirst(T*& first, engine::Component* c) {
    // The first one found wins and later ones are ignored. The unchecked cast relies on KindOf
    // having matched the exact type.
    if (!first) first = static_cast<T*>(c);
}

} // namespace

WorldScan::WorldScan(const engine::World& world) {
    for (engine::Component* c : world.FindAll<engine::Component>()) {
        switch (KindOf(*c)) {
            case Kind::Hands: KeepFirst(hands, c); break;
            case Kind::Screen: KeepFirst(screen, c); break;
            case Kind::Joystick: KeepFirst(joystick, c); break;
            case Kind::Boss: KeepFirst(boss, c); break;
            case Kind::Runner: runners.push_back(static_cast<BeerMan*>(c)); break;
            case Kind::Obstacle: obstacles.push_back(static_cast<Obstacle*>(c)); break;
            case Kind::Safe: safes.push_back(static_cast<Safe*>(c)); break;
            case Kind::Weapon: weapons.push_back(static_cast<Weapon*>(c)); break;
            case Kind::Coin: coins.push_back(static_cast<Money*>(c)); break;
            case Kind::Other: break;
        }
    }
}

} // namespace Sources
