/*
 * Reads, writes and copies objects through their lists of declared fields, and holds the codecs
 * for vectors, colours and rotations. ReadFields walks the JSON members and hands each to the
 * field of that name, whose codec converts the value. Failures are thrown through the LoadContext,
 * whose path the PathScopes extend on the way down, so a message points at the exact member or
 * element.
 */
#include "engine/data/Reflection.h"

#include <cstdio>

namespace engine {

namespace {
/// The most of a text value an error quotes.
constexpr size_t kMaxQuotedText = 60;
} // namespace

std::string FoundText(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Dumping the text as JSON adds the quotes and escapes. The replace handler swaps invalid
        // UTF-8 for a substitute character, where the default one would throw and hide the real
        // error.
        return Json(Clipped(text, kMaxQuotedText)).dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    return value.dump();
}

Json NumberJson(double v) {
    if (std::isfinite(v)) return v;
    return std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity";
}

void ThrowWrongType(LoadContext& ctx, const char* wanted, const Json& value) {
    throw ctx.Error(std::string("expected ") + wanted + ", found " + FoundText(value));
}

void ThrowMissing(LoadContext& ctx, const std::string& member) {
    PathScope scope(ctx, member);
    // The error takes its path while scope is still alive, so it names the absent member and not
    // the record.
    throw ctx.Error("missing");
}

void ReadFields(const FieldList& fields, void* owner, const Json& object, LoadContext& ctx) {
    if (!object.is_object()) ThrowWrongType(ctx, "an object", object);
    for (auto it = object.begin(); it != object.end(); ++it) {
        const FieldInfo* field = nullptr;
        // The search goes on after a match, so of two fields with the same name the later declared
        // one is read, such as a class's own after an inherited one.
        for (const auto& f : fields)
            if (f->name == it.key()) field = f.get();
        if (!field) {
            if (!ctx.strict) continue;
            PathScope scope(ctx, it.key());
            throw ctx.Error("unknown field");
        }
        field->Read(owner, it.value(), ctx);
    }
}

Json WriteFields(const FieldList& fields, const void* owner, SaveContext& ctx) {
    Json out = Json::object();
    // Fields sharing a name share one member, and the later one's value stays.
    for (const auto& f : fields) out[f->name] = f->Write(owner, ctx);
    return out;
}

void CopyFields(const FieldList& fields, const void* from, void* to, const Remap& remap) {
    for (const auto& f : fields) f->Copy(from, to, remap);
}

void ReadNumbers(const Json& v, float* out, int n, LoadContext& ctx) {
    if (!v.is_array() || static_cast<int>(v.size()) != n) {
        std::string wanted = "a list of " + std::to_string(n) + " numbers";
        ThrowWrongType(ctx, wanted.c_str(), v);
    }
    for (int i = 0; i < n; ++i) {
        // A segment starting with "[" is joined without a dot, giving "position[1]" for the second
        // number of position.
        PathScope scope(ctx, "[" + std::to_string(i) + "]");
        Codec<float>::Read(v[static_cast<size_t>(i)], out[i], ctx);
    }
}

Json WriteNumbers(const float* in, int n) {
    Json out = Json::array();
    // A number that is not finite goes out as a text, which ReadNumbers would refuse.
    for (int i = 0; i < n; ++i) out.push_back(NumberJson(in[i]));
    return out;
}

template <>
void Codec<Vec2>::Read(const Json& v, Vec2& out, LoadContext& ctx) { ReadNumbers(v, &out[0], 2, ctx); }
template <>
void Codec<Vec3>::Read(const Json& v, Vec3& out, LoadContext& ctx) { ReadNumbers(v, &out[0], 3, ctx); }
template <>
void Codec<Vec4>::Read(const Json& v, Vec4& out, LoadContext& ctx) {
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        unsigned r = 0, g = 0, b = 0, a = 255;
        // "#" and six digits make 7 characters, and two more for alpha make 9.
        bool ok = s.size() == 7 || s.size() == 9;
        // The digits are checked first because sscanf's %x would also take spaces and signs.
        ok = ok && s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (ok) {
            std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b);
            if (s.size() == 9) std::sscanf(s.c_str() + 7, "%2x", &a);
            // "#FF8000" gives 255, 128, 0 and the preset alpha 255, so about (1, 0.502, 0, 1).
            out = Vec4(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
            return;
        }
        throw ctx.Error("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + FoundText(v));
    }
    ReadNumbers(v, &out[0], 4, ctx);
}

void Codec<Quat>::Read(const Json& v, Quat& out, LoadContext& ctx) {
    // Read into a local first, so a bad list throws before out is touched.
    Vec3 euler;
    ReadNumbers(v, &euler[0], 3, ctx);
    out = Euler(euler);
}

Json Codec<Quat>::Write(const Quat& v, SaveContext&) {
    Vec3 euler = EulerAngles(v);
    return WriteNumbers(&euler[0], 3);
}

} // namespace engine
