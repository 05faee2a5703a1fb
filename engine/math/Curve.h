#pragma once
// Designer keyframe curves: values over time, cubic Hermite between keys. (Files give them as
// {"keys": [...]}, read by the reflection codecs.)
#include <vector>

namespace engine {

/// One key of a Curve. Tangents are slopes in value units per unit of time; an infinite tangent
/// (either sign) on either side of a segment makes that segment a step.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A keyframe curve. Between two keys it is the cubic Hermite spline through their values, using
/// the left key's outTangent and the right key's inTangent; outside the keys it holds the first or
/// last value.
class Curve {
public:
    /// The keys, sorted by time (ascending). Keep them sorted when editing this directly.
    std::vector<Keyframe> keys;

    /// The curve's value at time t (same time units as the keys); 0 for a curve without keys.
    float Evaluate(float t) const;
    /// Time of the last key (0 without keys).
    float Duration() const;

    /// A straight line from (t0, v0) to (t1, v1), held flat outside; throws ArgumentError if t0 == t1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// A curve that is `value` at all times (one key at time 0).
    static Curve Constant(float value);
};

} // namespace engine
