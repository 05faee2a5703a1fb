#pragma once
// MethodCall: designer data that names a method to call on a component. The component is a path in
// the same file (an object, or "<object>:<Type>"); the method is a name its class declares next to
// its fields with f.Method (Reflection.h):
//
//   {"target": "Player/Sounds/Snatch", "method": "PlaySound"}
//   {"target": "Player/Sounds/Snatch:SoundTrigger", "method": "PlaySound"}
//
// An object path picks the object's first component whose class declares the method. A target
// that declares no such method, or names nothing, is an error naming the file and the path.
// Reflected fields of this kind need MethodCallCodec.h where they are declared.
//
// What carries calls: ParticleEffect's "onPlay" (each time it plays), TriggerCalls' "onTriggerBegin"
// (a trigger contact), and animation events, which call the method their "function" names on the
// components of their object (Animator.h).
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;

struct MethodCall {
    Ref<Component> target;
    std::string method;

    /// Calls the method when the target is alive, active and enabled; a target gone or switched off
    /// is skipped. A method the target does not declare (a call made in code) logs an error.
    void Invoke() const;
};

/// Calls the method of this name on every active and enabled component of object whose class
/// declares it, in component order; returns how many were called.
int CallDeclared(GameObject& object, std::string_view method);

} // namespace engine
