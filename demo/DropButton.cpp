/*
 * Hooks the button's click to a drop, which is counted even without a body.
 */
#include "demo/DropButton.h"

#include "engine/data/ComponentRegistry.h"

ENGINE_COMPONENT(Demo::DropButton, "DemoDropButton")

namespace Demo {

void DropButton::Start() {
    if (button) button->onClick.Subscribe(this, &DropButton::Drop);
}

void DropButton::Drop() {
    ++drops;
    if (!body) return;
    body->transform()->SetPosition(dropFrom);
    // Otherwise the speed from the last fall would carry over.
    body->SetVelocity(engine::Vec3(0));
    body->SetAngularVelocity(engine::Vec3(0));
}

} // namespace Demo
