// Curves in files: {"keys": [{"time", "value", "inTangent"?, "outTangent"?}, ...]}. Tangents default
// to 0 and may be "Infinity" / "-Infinity" for steps; keys are sorted by time when read.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/data/Reflection.h"

namespace engine {

namespace {

/// A key's slope as a file gives it.
struct Tangent {
    float slope = 0;
};

} // namespace

template <>
struct Codec<Tangent> {
    static void Read(const Json& v, Tangent& out, LoadContext& ctx) {
        if (v == "Infinity" || v == "-Infinity") {
            out.slope = v == "Infinity" ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
            return;
        }
        if (!v.is_number()) ThrowWrongType(ctx, "a number, \"Infinity\" or \"-Infinity\"", v);
        Codec<float>::Read(v, out.slope, ctx);
    }
    static Json Write(const Tangent& v, SaveContext&) { return NumberJson(v.slope); }
    static void Copy(const Tangent& from, Tangent& to, const Remap&) { to = from; }
};

namespace {

/// One key as a file gives it. The members are written in this order (the one dumps have).
struct KeyForm {
    Tangent inTangent;
    Tangent outTangent;
    std::optional<float> time;
    std::optional<float> value;

    static void Reflect(Fields<KeyForm>& f) {
        f("inTangent", &KeyForm::inTangent);
        f("outTangent", &KeyForm::outTangent);
        f("time", &KeyForm::time);
        f("value", &KeyForm::value);
    }
    void Check(LoadContext& ctx) const {
        if (!time) ThrowMissing(ctx, "time");
        if (!value) ThrowMissing(ctx, "value");
    }
};

struct CurveForm {
    std::optional<std::vector<KeyForm>> keys;

    static void Reflect(Fields<CurveForm>& f) { f("keys", &CurveForm::keys); }
    void Check(LoadContext& ctx) const {
        if (!keys) ThrowMissing(ctx, "keys");
    }
};

} // namespace

void Codec<Curve>::Read(const Json& v, Curve& out, LoadContext& ctx) {
    CurveForm form;
    ReadRecord(v, form, ctx);
    Curve curve;
    for (const KeyForm& key : *form.keys)
        curve.keys.push_back(Keyframe{*key.time, *key.value, key.inTangent.slope, key.outTangent.slope});
    std::stable_sort(curve.keys.begin(), curve.keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    out = std::move(curve);
}

Json Codec<Curve>::Write(const Curve& v, SaveContext& ctx) {
    CurveForm form;
    form.keys.emplace();
    for (const Keyframe& k : v.keys) form.keys->push_back(KeyForm{{k.inTangent}, {k.outTangent}, k.time, k.value});
    return WriteRecord(form, ctx);
}

} // namespace engine
