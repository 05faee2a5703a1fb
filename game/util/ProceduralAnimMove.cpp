/*
 * Chains tweens end to end: the completion of each pass starts the next, so the swing goes on
 * until OnDisable kills it.
 */
#include "game/util/ProceduralAnimMove.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/app/Tweens.h"

namespace Sources {

void ProceduralAnimMove::OnEnable() {
    // Must come first, as MoveToPoint tells its direction by comparing with the stored points.
    CalculateAnimPoints();
    MoveToPoint(_pointA);
}

void ProceduralAnimMove::OnDisable() { engine::Tweens::Kill(transform()); }

void ProceduralAnimMove::CalculateAnimPoints() {
    _pointA = transform()->position() + _offset;
    _pointB = transform()->position() - _offset;
}

void ProceduralAnimMove::MoveToPoint(engine::Vec3 point) {
    const bool towardsA = point == _pointA;
    transform()->SetPosition(towardsA ? _pointB : _pointA);
    engine::Tweens::Move(transform(), point, _duration).SetEase(_easing).OnComplete([this, towardsA] {
        // With _loop, A leads to B and B to A; without it both lead to B.
        MoveToPoint(!towardsA && _loop ? _pointA : _pointB);
    });
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ProceduralAnimMove, "ProceduralAnimMove")
