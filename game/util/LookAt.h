#pragma once
// LookAt: after all per-frame work, turns its object towards a target in pitch and yaw, each on its
// own and optionally smoothed; roll is kept. The look direction is turned further by _offsetAngle
// (pitch, yaw), and with _clampAngleLook the angles stay within _maxAnglesLook of that offset.
// Smoothing moves each angle a fraction rate × frame delta (at most all) of the way, on angles
// wrapped into [-180, 180]. An axis that is switched off keeps its current angle; without a target,
// or with both axes off, nothing turns.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class LookAt : public engine::Component, public ISceneReference {
public:
    static void Reflect(engine::Fields<LookAt>& f) {
        f("_target", &LookAt::_target);
        f("_speedAxisX", &LookAt::_speedAxisX);
        f("_speedAxisY", &LookAt::_speedAxisY);
        f("_xAxis", &LookAt::_xAxis);
        f("_yAxis", &LookAt::_yAxis);
        f("_xAxisSmooth", &LookAt::_xAxisSmooth);
        f("_yAxisSmooth", &LookAt::_yAxisSmooth);
        f("_clampAngleLook", &LookAt::_clampAngleLook);
        f("_maxAnglesLook", &LookAt::_maxAnglesLook);
        f("_offsetAngle", &LookAt::_offsetAngle);
    }

    /// The turn, after the frame's other work.
    void PostUpdate() override;
    /// Stores the object's current world pitch and yaw as the offset (an editing command).
    void SaveOffsetRotation();
    /// The angle brought into [-180, 180]: fmod 360 keeping the sign, less 360 above 180.
    static float WrapAngle(float angle);

private:
    engine::Ref<engine::Transform> _target;
    float _speedAxisX = 10;
    float _speedAxisY = 10;
    bool _xAxis = true;
    bool _yAxis = true;
    bool _xAxisSmooth = true;
    bool _yAxisSmooth = true;
    bool _clampAngleLook = false;
    engine::Vec2 _maxAnglesLook{0, 0};
    engine::Vec2 _offsetAngle{0, 0};
};

} // namespace Sources
