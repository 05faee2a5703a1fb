#pragma once
// ThrowingSwipe: turns a swipe of the first finger into a throwing force. A swipe runs from the
// touch that begins to the touch that ends; its force is (dx × x, dy × y, duration × z) with dx, dy
// the finger's travel in pixels and x, y, z the force for each axis, so the sideways and upward
// parts follow the finger and the forward part grows with the swipe's duration in game seconds. The
// force is applied to the bound body (as a force over the next physics step) and raised.
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class ThrowingSwipe : public engine::Component, public ISceneReference {
public:
    /// Raised with the force of each finished swipe.
    engine::Event<engine::Vec3> OnSwipeEvent;

    static void Reflect(engine::Fields<ThrowingSwipe>& f) { f("_forceForEachAxis", &ThrowingSwipe::_forceForEachAxis); }

    /// The body each swipe pushes (none: the force is only raised).
    void Bind(engine::Rigidbody* target) { _target = target; }
    /// Force per pixel of travel (x, y) and per second of duration (z).
    engine::Vec3 ForceForEachAxis() const { return _forceForEachAxis; }
    void SetForceForEachAxis(engine::Vec3 force) { _forceForEachAxis = force; }

    /// Follows the first finger: starts a swipe when it begins, finishes it when it ends.
    void Update() override;
    /// Drops a swipe under way.
    void OnDisable() override { _swipeStarted = false; }

private:
    engine::Ref<engine::Rigidbody> _target;
    engine::Vec3 _forceForEachAxis{1, 1, 1};
    float _timeStart = 0;
    float _timeFinish = 0;
    float _interval = 0;
    engine::Vec2 _startPos{0};
    engine::Vec2 _endPos{0};
    engine::Vec2 _direction{0};
    bool _swipeStarted = false;
};

} // namespace Sources
