/*
 * Evaluates keyframe curves by finding the two keys around a time and blending their values and
 * tangents; the factories return keys in the time order this search needs.
 */
#include "engine/math/Curve.h"

#include "engine/base/Errors.h"

#include <algorithm>
#include <cmath>

namespace engine {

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
    // A step holds the left value right up to k1's time; returning here also keeps infinity out of
    // the sums below.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    const float dt = k1.time - k0.time;
    const float u = (t - k0.time) / dt;
    const float u2 = u * u;
    const float u3 = u2 * u;
    const float h00 = 2.0f * u3 - 3.0f * u2 + 1.0f;
    const float h10 = u3 - 2.0f * u2 + u;
    const float h01 = -2.0f * u3 + 3.0f * u2;
    const float h11 = u3 - u2;
    // Tangents are per unit of time, so dt scales them to u. At u = 0.5 the four weights are 0.5,
    // 0.125, 0.5 and -0.125.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

// Not the span between keys: keys from 2 to 5 give 5.
float Curve::Duration() const {
    return keys.empty() ? 0.0f : keys.back().time;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    if (t0 == t1) throw ArgumentError("Curve::Linear: the two key times must differ");
    const float slope = (v1 - v0) / (t1 - t0);
    Curve curve;
    curve.keys = {Keyframe{t0, v0, slope, slope}, Keyframe{t1, v1, slope, slope}};
    // Swapping the points negates both differences, so the slope holds either way and only the key
    // order needs mending.
    if (t1 < t0) std::swap(curve.keys[0], curve.keys[1]);
    return curve;
}

Curve Curve::Constant(float value) {
    Curve curve;
    curve.keys = {Keyframe{0.0f, value, 0.0f, 0.0f}};
    return curve;
}

} // namespace engine
