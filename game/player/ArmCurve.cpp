/*
 * Rebuilds this object's spline from the hand's joints whenever the hand reports a change.
 * OnEnable subscribes and copies the shape once, Follow does each rebuild, and OnDisable ends the
 * subscription.
 */
#include "game/player/ArmCurve.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void ArmCurve::Reflect(engine::Fields<ArmCurve>& f) { f("hand", &ArmCurve::hand); }

void ArmCurve::OnEnable() {
    if (!hand || !GetComponent<engine::Spline>()) {
        engine::Log::Error("ArmCurve on '{}': needs a hand and a Spline of its own; the arm keeps its shape",
                           gameObject()->name);
        return;
    }
    engine::Ref<ArmCurve> self = this;
    _subscription = hand->curveChanged.Subscribe([self] {
        if (ArmCurve* arm = self.Get()) arm->Follow();
    });
    Follow();
}

void ArmCurve::OnDisable() {
    if (hand) hand->curveChanged.Unsubscribe(_subscription);
    _subscription = {};
}

void ArmCurve::Follow() {
    const std::vector<engine::SplineNode>& joints = hand->Nodes();
    const size_t count = joints.size();
    std::vector<engine::SplineNode> nodes(count);
    for (size_t i = 0; i < count; ++i) {
        const engine::Vec3 before = joints[i == 0 ? 0 : i - 1].position;
        const engine::Vec3 after = joints[i + 1 == count ? i : i + 1].position;
        nodes[i].position = joints[i].position;
        // The direction is a point, not an offset. With joints at z 0, 3 and 6, the middle one
        // gets 3 + (6 - 0) / 6 = 4. An end joint has a neighbour on one side, so its span is one
        // gap and is divided by 3: the first gets 0 + 3 / 3 = 1.
        nodes[i].direction = joints[i].position + (after - before) / (i == 0 || i + 1 == count ? 3.0f : 6.0f);
    }
    GetComponent<engine::Spline>()->SetNodes(std::move(nodes));
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ArmCurve, "ArmCurve")
