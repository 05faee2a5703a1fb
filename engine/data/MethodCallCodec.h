#pragma once
// How reflected fields read, write and copy a MethodCall (MethodCall.h), as
// {"target": "<object path>[:<Type>]", "method": "<name>"}; include it where such a field is declared
// with Reflect.
#include "engine/data/MethodCall.h"
#include "engine/data/Reflection.h"

namespace engine {

template <>
struct Codec<MethodCall> {
    /// Reads the call; its target resolves with the file's references and must declare the method.
    static void Read(const Json& v, MethodCall& out, LoadContext& ctx);
    /// {"target": the target's path or null, "method": the name}.
    static Json Write(const MethodCall& v, SaveContext& ctx);
    static void Copy(const MethodCall& from, MethodCall& to, const Remap& remap);
};

} // namespace engine
