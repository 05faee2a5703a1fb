/*
 * Copies the follower's moving state into an animator parameter each frame. Start fills only the
 * references left empty, so an animator or follower assigned by the designer is kept; if either is
 * still missing, one error is logged and Update does nothing.
 */
#include "game/player/StrideFlag.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void StrideFlag::Reflect(engine::Fields<StrideFlag>& f) {
    f("animator", &StrideFlag::animator)
     ("follower", &StrideFlag::follower)
     ("parameter", &StrideFlag::parameter);
}

void StrideFlag::Start() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!follower) follower = GetComponentInParent<FollowSpline>();
    if (!animator || !follower)
        engine::Log::Error("StrideFlag on '{}': needs an animator and a FollowSpline above it; the stride does not show",
                           gameObject()->name);
}

void StrideFlag::Update() {
    if (animator && follower) animator->SetBool(parameter, follower->IsFollowing());
}

} // namespace Sources

ENGINE_COMPONENT(Sources::StrideFlag, "StrideFlag")
