#pragma once
// StrideFlag: tells an animator whether its character is on the move: every frame it sets the bool
// parameter `parameter` to whether the FollowSpline that carries the character is following, so
// that poses of a "Run" state (the steps of his feet) show only while the road goes by.
//
// Designer fields: animator [the one on this object]; follower [the FollowSpline of the nearest
// ancestor]; parameter ["Running"].
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"
#include "game/level/FollowSpline.h"

namespace Sources {

class StrideFlag : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<FollowSpline> follower;
    std::string parameter = "Running";

    static void Reflect(engine::Fields<StrideFlag>& f);

    /// Finds the animator and the follower when they are not set.
    void Start() override;
    /// Sets the parameter from the follower.
    void Update() override;
};

} // namespace Sources
