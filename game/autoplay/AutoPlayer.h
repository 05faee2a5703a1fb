#pragma once
// AutoPlayer: plays the level scenes as a person would, with one finger on the screen. Between two
// frames it looks at what the world shows (the hands and what they hold, the runners and their
// bottles, the obstacles, safes and weapons on the road, the turn sections ahead, the boss, the
// coins in flight, the next-level button) and queues the pointer events that finger makes:
//   - a tap starts a level;
//   - with nothing in hand it picks what the hands reach soonest: a runner who still carries a
//     bottle (on a boss level, a weapon lying on the road) or, now and then, a safe; it presses and
//     steers the joystick along the way RoadView finds around unbreakable obstacles, and lets go
//     when there is no way, or once something is in hand;
//   - ready to throw, it taps outside the turns (a release late in a turn throws nothing);
//   - once the level is won and settled (the coins at the counter), it taps the next-level button.
// It never touches the game's state: it only reads, and adds input.
#include <vector>

#include "engine/app/Input.h"
#include "engine/app/World.h"
#include "engine/core/Ref.h"
#include "game/autoplay/RoadView.h"
#include "game/autoplay/WorldScan.h"

namespace Sources {

class HandsController;

class AutoPlayer {
public:
    /// Appends this frame's pointer events, deciding from the world as it stands between frames;
    /// moveOn: the level is won and settled.
    void Play(engine::World& world, const WorldScan& scan, std::vector<engine::InputEvent>& events, bool moveOn);

private:
    /// Won: lets go; once settled, taps the next-level button.
    void Won(const engine::GameObject& nextButton, bool moveOn);
    /// Something in hand: brings it home, then throws it outside a turn.
    void Throw(const HandsController& hands, engine::World& world);
    /// Nothing in hand: reaches for the quickest target, or lets go.
    void ReachOut(const WorldScan& scan, engine::World& world);
    /// True when a release now, or in the next frames, would fall late in a turn section.
    static bool TurnAhead(const HandsController& hands, float deltaTime);

    void Down(engine::Vec2 at);
    void MoveTo(engine::Vec2 at);
    void Up();
    void Tap(engine::Vec2 at);
    /// Where the finger goes down (below the player), and its reach to a full joystick deflection,
    /// in screen pixels.
    static engine::Vec2 PressPoint(engine::World& world);
    static float JoystickRange(const WorldScan& scan);

    std::vector<engine::InputEvent>* _events = nullptr;
    engine::Ref<HandsController> _hands;
    bool _held = false;
    float _heading = 0;
    engine::Vec3 _lastPosition{0};
    float _roadSpeed = 0;
    int _waitFrames = 0;  // frames to leave alone (a throw or a button tap under way)
};

} // namespace Sources
