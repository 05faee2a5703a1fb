#pragma once
// PickupHover: the look of a pickup waiting on the road. Its model rises `height` units above its
// rest position and sinks back once every `period` seconds and turns about its own vertical axis at
// `spin` degrees per second, all in the model's local space: the pickup hovers wherever the road
// has put it, however late, and the pickup's own object (its trigger, its place) never moves.
// Once the pickup is taken — its object is given another parent than the one it had at its first
// frame — the model goes back to its rest pose and stays there. Game time: a pause holds it.
//
// Designer fields: model [required] the transform that hovers (a child of the pickup); height
// [0.3] units; period [1.2] seconds; spin [90] degrees per second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/math/Math.h"

namespace Sources {

class PickupHover : public engine::Component {
public:
    engine::Ref<engine::Transform> model;
    float height = 0.3f;
    float period = 1.2f;
    float spin = 90;

    static void Reflect(engine::Fields<PickupHover>& f);

    /// True while the pickup lies where it was put and its model hovers.
    bool IsHovering() const { return _hovering; }

    /// Takes the model's rest pose and the parent the pickup lies on.
    void Start() override;
    /// Moves the model by this frame's game time, or settles it once the pickup is taken.
    void Update() override;

private:
    engine::Vec3 _restPosition{0};
    engine::Quat _restRotation{1, 0, 0, 0};
    engine::Ref<engine::Transform> _placedOn;
    float _clock = 0;
    bool _hovering = false;
};

} // namespace Sources
