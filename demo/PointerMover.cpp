/*
 * On a press, records its pixel position and maps it to world x and y.
 */
#include "demo/PointerMover.h"

#include "engine/app/Input.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace Demo {

void PointerMover::Update() {
    if (!engine::Input::GetPointerDown()) return;
    engine::Vec2 p = engine::Input::pointerPosition();
    presses.push_back(p);
    engine::Vec3 here = transform()->position();
    // At 100 pixels per unit, (540, 900) lands at (5.4, 9).
    transform()->SetPosition(engine::Vec3(p.x / pixelsPerUnit, p.y / pixelsPerUnit, here.z));
}

} // namespace Demo

ENGINE_COMPONENT(Demo::PointerMover, "DemoPointerMover")
