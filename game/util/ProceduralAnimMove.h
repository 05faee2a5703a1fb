#pragma once
// ProceduralAnimMove: swings its object with tweens between two points around where it stands when
// enabled: A = position + _offset and B = position - _offset. Each pass first puts the object at the
// far end, then tweens it to its point over _duration seconds with _easing. With _loop it swings
// B→A→B→A… without jumps; without it goes B→A once and then repeats A→B, jumping back to A before
// each pass. Disabling it kills its tweens where they are.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/math/Easing.h"

namespace Sources {

class ProceduralAnimMove : public engine::Component {
public:
    static void Reflect(engine::Fields<ProceduralAnimMove>& f) {
        f("_offset", &ProceduralAnimMove::_offset);
        f("_duration", &ProceduralAnimMove::_duration);
        f("_loop", &ProceduralAnimMove::_loop);
        f("_easing", &ProceduralAnimMove::_easing);
    }

    /// Measures the two points from the current position and starts the swing towards A.
    void OnEnable() override;
    /// Kills the swing's tweens without completing them.
    void OnDisable() override;

private:
    void CalculateAnimPoints();
    void MoveToPoint(engine::Vec3 point);

    engine::Vec3 _offset{0};
    float _duration = 1;
    bool _loop = true;
    engine::Ease _easing = engine::Ease::InOutSine;
    engine::Vec3 _pointA{0};
    engine::Vec3 _pointB{0};
};

} // namespace Sources
