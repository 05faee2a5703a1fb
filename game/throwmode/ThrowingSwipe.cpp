/*
 * Follows one swipe across frames: an Update that sees touch 0 begin stores time and position, and
 * a later one that sees it end computes, applies and raises the force.
 */
#include "game/throwmode/ThrowingSwipe.h"

#include "engine/app/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "game/throwmode/Input.h"

namespace Sources {

using Utils::InputWrapper::Input;
using Utils::InputWrapper::TouchPhase;

void ThrowingSwipe::Update() {
    if (!_swipeStarted) {
        if (Input::touchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Began) return;
        _timeStart = engine::Time::time();
        _startPos = Input::GetTouch(0).position;
        _swipeStarted = true;
    }
    if (Input::touchCount() == 0 || Input::GetTouch(0).phase != TouchPhase::Ended) return;
    _timeFinish = engine::Time::time();
    _interval = _timeFinish - _timeStart;
    _endPos = Input::GetTouch(0).position;
    // Points from end to start, hence the minus signs below: (100, 100) to (150, 300) in 0.5 s
    // gives (-50, -200), and with factors of 1 the force (50, 200, 0.5).
    _direction = _startPos - _endPos;
    const engine::Vec3 force{-_direction.x * _forceForEachAxis.x, -_direction.y * _forceForEachAxis.y,
                             _forceForEachAxis.z * _interval};
    if (_target) _target->AddForce(force, engine::ForceMode::Force);
    OnSwipeEvent.Raise(force);
    _swipeStarted = false;
}

} // namespace Sources

ENGINE_COMPONENT(Sources::ThrowingSwipe, "ThrowingSwipe")
