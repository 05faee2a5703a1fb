/*
 * Answers the throw mode's input queries from the platform, or from SimulateTouchWithMouse when
 * there is no touch screen. The three touch queries make that choice by touchSupported on each
 * call, so callers handle both cases alike. Keys and the pointer button do not depend on it.
 */
#include "game/throwmode/Input.h"

#include "engine/app/Input.h"
#include "game/throwmode/SimulateTouchWithMouse.h"

namespace Sources::Utils::InputWrapper {

namespace {

// Only the finger id, position and phase come from the platform. Both positions get the current
// one, tapCount is fixed at 1, and the remaining fields keep the defaults of Touch, so a real
// touch carries no movement delta from here.
Touch FromPlatform(const engine::Touch& touch) {
    Touch out;
    out.fingerId = touch.fingerId;
    out.position = out.rawPosition = touch.position;
    out.tapCount = 1;
    switch (touch.phase) {
    case engine::TouchPhase::Began: out.phase = TouchPhase::Began; break;
    case engine::TouchPhase::Moved: out.phase = TouchPhase::Moved; break;
    case engine::TouchPhase::Stationary: out.phase = TouchPhase::Stationary; break;
    case engine::TouchPhase::Ended: out.phase = TouchPhase::Ended; break;
    }
    return out;
}

} // namespace

bool Input::touchSupported() { return engine::Input::touchSupported(); }

std::optional<Touch> Input::fakeTouch() { return SimulateTouchWithMouse::Instance().FakeTouch(); }

bool Input::GetButton(std::string_view buttonName) { return engine::Input::GetKey(engine::KeyFromName(buttonName)); }

bool Input::GetButtonDown(std::string_view buttonName) { return engine::Input::GetKeyDown(engine::KeyFromName(buttonName)); }

bool Input::GetButtonUp(std::string_view buttonName) { return engine::Input::GetKeyUp(engine::KeyFromName(buttonName)); }

// Any button other than 0 gives false without asking the platform.
bool Input::GetMouseButton(int button) { return button == 0 && engine::Input::GetPointer(); }

bool Input::GetMouseButtonDown(int button) { return button == 0 && engine::Input::GetPointerDown(); }

bool Input::GetMouseButtonUp(int button) { return button == 0 && engine::Input::GetPointerUp(); }

int Input::touchCount() {
    if (touchSupported()) return engine::Input::touchCount();
    return fakeTouch() ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    if (touchSupported()) return FromPlatform(engine::Input::GetTouch(index));
    // With no pointer touch this yields a default Touch, which looks like a real one to the
    // caller; hence the need to check touchCount() first.
    return fakeTouch().value_or(Touch{});
}

std::vector<Touch> Input::touches() {
    std::vector<Touch> all;
    if (touchSupported()) {
        for (int i = 0; i < engine::Input::touchCount(); ++i) all.push_back(FromPlatform(engine::Input::GetTouch(i)));
    } else if (std::optional<Touch> touch = fakeTouch()) {
        all.push_back(*touch);
    }
    return all;
}

} // namespace Sources::Utils::InputWrapper
