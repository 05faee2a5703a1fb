#pragma once
// SimulateTouchWithMouse: makes one touch out of the primary pointer where the device has no touch
// screen. Read at most once per instant of game time; the touch begins in the frame the pointer is
// pressed, is stationary or moved (by 0.1 pixel or more) while it is held, ends in the frame it is
// released, and there is none otherwise.
#include <memory>
#include <optional>

#include "engine/math/Math.h"
#include "game/throwmode/Touch.h"

namespace Sources::Utils::InputWrapper {

class SimulateTouchWithMouse {
public:
    /// The one shared instance, made on first use.
    static SimulateTouchWithMouse& Instance();
    /// Forgets the shared instance (a new run in the same process, tests).
    static void ResetStatics();

    /// The touch the pointer makes now, if any.
    std::optional<Touch> FakeTouch();

private:
    void update();
    std::optional<TouchPhase> getPhase(engine::Vec3 delta) const;
    std::optional<Touch> createTouch(std::optional<TouchPhase> phase, engine::Vec3 delta) const;

    static std::unique_ptr<SimulateTouchWithMouse> _instance;
    float lastUpdateTime = -1;  // game time of the last update (none yet)
    engine::Vec3 prevMousePos{0};
    std::optional<Touch> fakeTouch;
};

} // namespace Sources::Utils::InputWrapper
