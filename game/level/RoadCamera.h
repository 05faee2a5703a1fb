#pragma once
// RoadCamera: carries the camera rig after the player along the road. Every frame, after the
// followers have moved, the rig stands where the player stands and turns about the vertical axis
// towards the point of the road `lookAhead` sections ahead of the player, easing into the turn at
// `turnRate` (the share of the remaining angle it turns per second, as 1 − e^(−turnRate·t)), so
// that in a 90° corner the view swings round ahead of the player's own heading and looks down the
// new stretch of road instead of at the corner's wall. The camera itself is a child of the rig and
// keeps its own local pose (height, distance, pitch), on which other effects may add their own.
// Before the road has two nodes the rig takes the player's heading. Its first frame takes the pose
// at once.
//
// Designer fields: target [required] the player's transform; follower [required] the player's
// FollowSpline (its rate and spline say where the road goes); lookAhead [0.4] sections; turnRate [3]
// per second.
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/ReflectionFwd.h"
#include "game/level/FollowSpline.h"

namespace Sources {

class RoadCamera : public engine::Component {
public:
    engine::Ref<engine::Transform> target;
    engine::Ref<FollowSpline> follower;
    float lookAhead = 0.4f;
    float turnRate = 3;

    static void Reflect(engine::Fields<RoadCamera>& f);

    /// The rig's heading about the vertical axis (degrees; 0 looks along +z, 90 along +x).
    float Yaw() const { return _yaw; }
    /// The heading towards the road ahead of the player (degrees), which the rig eases to.
    float GoalYaw() const;

    /// Places the rig after the frame's movement.
    void PostUpdate() override;

private:
    float _yaw = 0;
    bool _placed = false;
};

} // namespace Sources
