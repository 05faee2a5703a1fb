#pragma once
// Demo::PointerMover: moves its object to where the pointer goes down, and remembers the presses.
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Demo {

class PointerMover : public engine::Component {
public:
    float pixelsPerUnit = 100;           // screen pixels per world unit
    std::vector<engine::Vec2> presses;   // screen positions of the presses so far (pixels)

    static void Reflect(engine::Fields<PointerMover>& f) {
        f("pixelsPerUnit", &PointerMover::pixelsPerUnit)("presses", &PointerMover::presses);
    }

    void Update() override;
};

} // namespace Demo
