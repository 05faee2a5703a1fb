#include "engine/math/Curve.h"

#include "engine/base/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

std::string JoinPath(const std::string& path, const std::string& child) {
    return path.empty() ? child : path + "." + child;
}

float ReadFinite(const nlohmann::json& object, const char* name, const std::string& file,
                 const std::string& keyPath) {
    const std::string fieldPath = keyPath + "." + name;
    const auto it = object.find(name);
    if (it == object.end()) throw DataError(file, fieldPath, "missing");
    if (!it->is_number()) throw DataError(file, fieldPath, "expected a number, got " + it->dump());
    const auto value = it->get<double>();
    if (!std::isfinite(static_cast<float>(value))) {
        throw DataError(file, fieldPath, "number out of range: " + it->dump());
    }
    return static_cast<float>(value);
}

float ReadTangent(const nlohmann::json& object, const char* name, const std::string& file,
                  const std::string& keyPath) {
    const auto it = object.find(name);
    if (it == object.end()) return 0.0f;
    const std::string fieldPath = keyPath + "." + name;
    if (it->is_string()) {
        const auto& text = it->get_ref<const std::string&>();
        if (text == "Infinity") return kInfinity;
        if (text == "-Infinity") return -kInfinity;
        throw DataError(file, fieldPath,
                        "expected a number, \"Infinity\" or \"-Infinity\", got " + it->dump());
    }
    if (!it->is_number()) {
        throw DataError(file, fieldPath,
                        "expected a number, \"Infinity\" or \"-Infinity\", got " + it->dump());
    }
    return static_cast<float>(it->get<double>());
}

nlohmann::json WriteTangent(float tangent) {
    if (std::isinf(tangent)) return tangent > 0.0f ? "Infinity" : "-Infinity";
    return tangent;
}

} // namespace

float Curve::Evaluate(float t) const {
    if (keys.empty()) return 0.0f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    if (!(t > first.time)) return first.value;  // also NaN
    if (t >= last.time) return last.value;

    // First key strictly after t; the one before it starts the segment, so the segment is never empty.
    const auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& k0 = *(right - 1);
    const Keyframe& k1 = *right;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float u = (t - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

float Curve::Duration() const {
    return keys.empty() ? 0.0f : keys.back().time;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) throw ArgumentError("Curve::Linear: the two key times must differ");
    const float slope = (v1 - v0) / (t1 - t0);
    Curve curve;
    curve.keys = {Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
    if (t1 < t0) std::swap(curve.keys[0], curve.keys[1]);
    return curve;
}

Curve Curve::Constant(float value) {
    Curve curve;
    curve.keys = {Keyframe{0.0f, value, 0.0f, 0.0f}};
    return curve;
}

Curve Curve::FromJson(const nlohmann::json& json, const std::string& file, const std::string& path) {
    if (!json.is_object()) throw DataError(file, path, "expected an object with \"keys\", got " + json.dump());
    const std::string keysPath = JoinPath(path, "keys");
    const auto keysIt = json.find("keys");
    if (keysIt == json.end()) throw DataError(file, keysPath, "missing");
    if (!keysIt->is_array()) throw DataError(file, keysPath, "expected an array, got " + keysIt->dump());

    Curve curve;
    curve.keys.reserve(keysIt->size());
    for (std::size_t i = 0; i < keysIt->size(); ++i) {
        const nlohmann::json& key = (*keysIt)[i];
        const std::string keyPath = keysPath + "[" + std::to_string(i) + "]";
        if (!key.is_object()) throw DataError(file, keyPath, "expected an object, got " + key.dump());
        Keyframe k;
        k.time = ReadFinite(key, "time", file, keyPath);
        k.value = ReadFinite(key, "value", file, keyPath);
        k.inTangent = ReadTangent(key, "inTangent", file, keyPath);
        k.outTangent = ReadTangent(key, "outTangent", file, keyPath);
        curve.keys.push_back(k);
    }
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    return curve;
}

nlohmann::json Curve::ToJson() const {
    nlohmann::json array = nlohmann::json::array();
    for (const Keyframe& k : keys) {
        array.push_back({{"time", k.time},
                         {"value", k.value},
                         {"inTangent", WriteTangent(k.inTangent)},
                         {"outTangent", WriteTangent(k.outTangent)}});
    }
    return nlohmann::json{{"keys", std::move(array)}};
}

} // namespace engine
