#pragma once
// RoadView: what the player sees ahead in one frame, laid flat in the hands' frame (the player rig's
// space: +x to the right, +z ahead along the run; a 2-D point here is (x, z)). It holds the two hand
// tips and how far ahead they stop, and the ground plans (footprints) of the unbreakable obstacles,
// of the runners who still carry a bottle, of the safes and of the weapons lying on the road. Things
// on the road come at the player as fast as he runs; runners keep pace with him.
//
// It also finds the way to a target (Reach): a joystick heading that brings a hand tip onto the
// target before the tips stop at full length without touching an unbreakable obstacle on the way.
// The ways tried start where the tips are now and go straight, along one of a fan of headings;
// when none of those reaches the target and an obstacle stood in the way of some, they go along
// one heading first and turn towards the target after a while. Each frame the tips move `speed` along (heading, 1)
// made unit length, and the footprints drift as they do now. The quickest way wins; between
// equally quick ones, the one that starts nearest the last heading.
#include <array>
#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "game/autoplay/WorldScan.h"

namespace Sources {

/// A rectangle of ground in the hands' frame and how far it moves each frame.
struct Footprint {
    engine::Vec2 min{0};
    engine::Vec2 max{0};
    engine::Vec2 drift{0};

    /// True when a circle of this radius around centre overlaps the rectangle as it is after
    /// frames frames.
    bool Touches(engine::Vec2 centre, float radius, int frames) const;
};

/// A way to a target: the joystick heading in [-1, 1] to steer now, and after turnAt frames the
/// heading to turn to (a straight way keeps its heading); the frames until a tip touches it.
struct Reach {
    float heading = 0;
    int turnAt = 0;
    float then = 0;
    int frames = 0;
};

/// How far the tips move in a frame (the first is 1) of a way, at speed units a frame.
engine::Vec2 Step(const Reach& way, int frame, float speed);

class RoadView {
public:
    /// Looks at what the scan found around its hands; roadSpeed: how far the player ran in the
    /// last frame.
    RoadView(const WorldScan& scan, float roadSpeed);

    /// The way to a target at speed units a frame, or none when every heading misses it or runs
    /// into an obstacle first.
    std::optional<Reach> WayTo(const Footprint& target, float speed, float lastHeading) const;

    std::array<engine::Vec2, 2> tips{};  // the left and the right hand
    float tipRadius = 1;                  // of a hand's trigger
    float reachLimit = 0;                 // the tips stop at this z
    std::vector<Footprint> obstacles;     // the unbreakable ones
    std::vector<Footprint> runners;       // who still carry a bottle
    std::vector<Footprint> safes;
    std::vector<Footprint> weapons;       // lying on the road

private:
    /// How a way ends: the frame a tip touches the target, or none (blocked: an obstacle first).
    struct Outcome {
        std::optional<int> frames;
        bool blocked = false;
    };
    /// Follows a way (its frames not yet known) past the obstacles near enough to matter.
    Outcome Follow(const Footprint& target, float speed, const Reach& way, const std::vector<const Footprint*>& near) const;
};

} // namespace Sources
