#pragma once
// Demo::DropButton: a click on the button puts the body back up at dropFrom, at rest, so it falls
// again; counts the drops.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"

namespace Demo {

class DropButton : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Rigidbody> body;
    engine::Vec3 dropFrom{0, 6, 8};
    int drops = 0;

    static void Reflect(engine::Fields<DropButton>& f) {
        f("button", &DropButton::button)("body", &DropButton::body)("dropFrom", &DropButton::dropFrom)("drops", &DropButton::drops);
    }
    void Start() override;

private:
    void Drop();
};

} // namespace Demo
