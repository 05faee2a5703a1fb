#pragma once
// SmoothFollow: after all per-frame work, moves its object after a target, each world axis on its
// own: the goal is the target's position plus _offsetPos, reached at once or, with smoothing, by a
// fraction speed × frame delta (at most all) of the way each frame. An axis that is switched off
// keeps its current coordinate; without a target, or with all axes off, nothing moves.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class SmoothFollow : public engine::Component, public ISceneReference {
public:
    static void Reflect(engine::Fields<SmoothFollow>& f) {
        f("_target", &SmoothFollow::_target);
        f("_speedAxisX", &SmoothFollow::_speedAxisX);
        f("_speedAxisY", &SmoothFollow::_speedAxisY);
        f("_speedAxisZ", &SmoothFollow::_speedAxisZ);
        f("_xAxis", &SmoothFollow::_xAxis);
        f("_yAxis", &SmoothFollow::_yAxis);
        f("_zAxis", &SmoothFollow::_zAxis);
        f("_xAxisSmooth", &SmoothFollow::_xAxisSmooth);
        f("_yAxisSmooth", &SmoothFollow::_yAxisSmooth);
        f("_zAxisSmooth", &SmoothFollow::_zAxisSmooth);
        f("_offsetPos", &SmoothFollow::_offsetPos);
    }

    /// The move, after the frame's other work.
    void PostUpdate() override;
    /// Stores the object's current world position as the offset (an editing command).
    void SaveOffsetPosition();

private:
    engine::Ref<engine::Transform> _target;
    float _speedAxisX = 2;
    float _speedAxisY = 2;
    float _speedAxisZ = 2;
    bool _xAxis = true;
    bool _yAxis = true;
    bool _zAxis = true;
    bool _xAxisSmooth = true;
    bool _yAxisSmooth = true;
    bool _zAxisSmooth = true;
    engine::Vec3 _offsetPos{0};
};

} // namespace Sources
