#pragma once
// WorldSystem: a system the world steps at fixed points of its frame (physics, tweens, UI, audio,
// rendering). The world makes its own in the order World.h lists; backends add theirs after.

namespace engine {

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Step 3, after PhysicsUpdate: advance by one fixed step and deliver contact callbacks.
    virtual void FixedStep(float /*dt*/) {}
    /// Step 7, after PostUpdate.
    virtual void LateStep() {}
    /// Step 8: draw the frame.
    virtual void Render() {}
};

} // namespace engine
