#pragma once
// SecretText: a text that must never be shown, such as a service key. It cannot be streamed or
// formatted into a log line, and the state dump writes a placeholder instead of it.
#include <string>
#include <utility>

#include "engine/data/Reflection.h"

namespace Sources::Platform {

class SecretText {
public:
    SecretText() = default;
    explicit SecretText(std::string text) : _text(std::move(text)) {}

    /// The text itself, for the one client that needs it.
    const std::string& Reveal() const { return _text; }
    /// True when no text is set.
    bool Empty() const { return _text.empty(); }

private:
    std::string _text;
};

} // namespace Sources::Platform

/// Designer fields of this kind read as plain texts; the dump shows "<hidden>" (or "" when unset).
template <>
struct engine::Codec<Sources::Platform::SecretText> {
    static void Read(const Json& v, Sources::Platform::SecretText& out, LoadContext& ctx) {
        if (!v.is_string()) ThrowWrongType(ctx, "a text", v);
        out = Sources::Platform::SecretText(v.get<std::string>());
    }
    static Json Write(const Sources::Platform::SecretText& v, SaveContext&) { return v.Empty() ? "" : "<hidden>"; }
    static void Copy(const Sources::Platform::SecretText& from, Sources::Platform::SecretText& to, const Remap&) {
        to = from;
    }
};
