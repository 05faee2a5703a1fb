#pragma once
// AnimationEventReceiver: implemented by components that want the animation events of an Animator
// on the same object (an event placed in a clip names a function; the receiver decides what it
// means, e.g. "AnimationEventComplete").
#include <string>

namespace engine {

class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    /// Called when the animator on this object passes an event of its current state.
    virtual void OnAnimationEvent(const std::string& function) = 0;
};

} // namespace engine
