/*
 * Answers input queries from the current world's input state, looked up anew on each call. The key
 * queries differ only in which list they search: down, held or up.
 */
#include "engine/app/Input.h"

#include <algorithm>

#include "engine/app/World.h"

namespace engine {

namespace {
bool Has(const std::vector<KeyCode>& keys, KeyCode key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
InputState& State() { return World::Current().input(); }
} // namespace

bool Input::GetPointerDown() { return State().pointerDown; }
bool Input::GetPointer() { return State().pointerHeld; }
bool Input::GetPointerUp() { return State().pointerUp; }
Vec2 Input::pointerPosition() { return State().pointerPosition; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }
// The index must be below touchCount(); at() throws otherwise, also for -1, which the cast turns
// into a huge value.
Touch Input::GetTouch(int index) { return State().touches.at(static_cast<size_t>(index)); }
bool Input::GetKeyDown(KeyCode key) { return Has(State().keysDown, key); }
bool Input::GetKey(KeyCode key) { return Has(State().keysHeld, key); }
bool Input::GetKeyUp(KeyCode key) { return Has(State().keysUp, key); }
bool Input::touchSupported() { return State().touchSupported; }

} // namespace engine
