#pragma once
// InputHook: takes part in every frame's input on its way from the backend to the world. Before each
// frame the runner calls its hooks in order with the frame's real time delta and the events the
// backend gave (a close request already turned into a quit), including those that earlier hooks
// added. The world is between two frames then: a hook may read it, and add events, but changes
// nothing in it. A program that plays the game through its input, or a recorder of the input, is a
// hook.
#include <vector>

#include "engine/state/InputState.h"

namespace engine {

class World;

class InputHook {
public:
    virtual ~InputHook() = default;
    /// Before frame world.time().frameCount + 1, which covers delta seconds of real time and gets
    /// events (this hook may append to them).
    virtual void BeforeFrame(World& world, double delta, std::vector<InputEvent>& events) = 0;
};

} // namespace engine
