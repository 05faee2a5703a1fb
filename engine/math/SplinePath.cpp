/*
 * Evaluates a chain of cubic Bézier curves through the nodes, by curve time or by travelled
 * distance. Sampling by time picks a segment and a parameter within it, builds that segment's
 * control points on the spot and derives the tangent and rotation from them. Sampling by distance
 * first turns the distance into a curve time through a table of summed chord lengths, then takes
 * the same route. Edits to the nodes go through Changed(), whose counter tells the table that it
 * is stale.
 */
#include "engine/math/SplinePath.h"

#include "engine/base/Errors.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace engine {

namespace {

// Polyline points per segment for arc lengths; the chord error for a gentle bend is ~1e-4 relative.
constexpr int kLengthSteps = 64;

struct Bezier {
    Vec3 p0, p1, p2, p3;

    Vec3 Point(float u) const {
        const float v = 1.0f - u;
        return (v * v * v) * p0 + (3.0f * v * v * u) * p1 + (3.0f * v * u * u) * p2 + (u * u * u) * p3;
    }

    Vec3 Derivative(float u) const {
        const float v = 1.0f - u;
        return (3.0f * v * v) * (p1 - p0) + (6.0f * v * u) * (p2 - p1) + (3.0f * u * u) * (p3 - p2);
    }

    // Unit direction of travel at u. Where the derivative vanishes (a handle sitting on its node)
    // the direction is taken from a short chord around u, then from the whole segment.
    Vec3 Tangent(float u) const {
        Vec3 d = Derivative(u);
        float len = glm::length(d);
        // Written as a negated comparison so that a NaN length also takes the fallback.
        if (!(len > 1e-6f)) {
            constexpr float delta = 1e-3f;
            // At u = 0 or u = 1 the clamp leaves a one-sided chord, so no point outside the
            // segment is used.
            d = Point(std::min(u + delta, 1.0f)) - Point(std::max(u - delta, 0.0f));
            len = glm::length(d);
        }
        if (!(len > 1e-9f)) {
            d = p3 - p0;
            len = glm::length(d);
        }
        return len > 1e-9f ? d / len : Vec3Zero;
    }
};

// The caller must pass a segment in [0, node count − 2]; nothing is checked here.
Bezier SegmentOf(const std::vector<SplineNode>& nodes, int segment) {
    const SplineNode& a = nodes[static_cast<std::size_t>(segment)];
    const SplineNode& b = nodes[static_cast<std::size_t>(segment) + 1];
    // The arriving handle is b's own handle mirrored through b, which keeps the direction
    // continuous across the node. With b at x = 10 and its handle at x = 12, the control point
    // lies at x = 8.
    return Bezier{a.position, a.direction, 2.0f * b.position - b.direction, b.position};
}

std::string FormatNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

} // namespace

int SplinePath::NodeCount() const {
    return static_cast<int>(_nodes.size());
}

const std::vector<SplineNode>& SplinePath::Nodes() const {
    return _nodes;
}

const SplineNode& SplinePath::Node(int index) const {
    CheckIndex(index, NodeCount());
    return _nodes[static_cast<std::size_t>(index)];
}

void SplinePath::AddNode(SplineNode node) {
    _nodes.push_back(node);
    Changed();
}

void SplinePath::InsertNode(int index, SplineNode node) {
    // The bound is one past the usual one, so that index == NodeCount() passes and inserts at the
    // end.
    CheckIndex(index, NodeCount() + 1);
    _nodes.insert(_nodes.begin() + index, node);
    Changed();
}

void SplinePath::RemoveNode(int index) {
    CheckIndex(index, NodeCount());
    _nodes.erase(_nodes.begin() + index);
    Changed();
}

void SplinePath::SetNode(int index, SplineNode node) {
    CheckIndex(index, NodeCount());
    _nodes[static_cast<std::size_t>(index)] = node;
    Changed();
}

void SplinePath::SetNodes(std::vector<SplineNode> nodes) {
    _nodes = std::move(nodes);
    Changed();
}

std::uint64_t SplinePath::Version() const {
    return _version;
}

SplineSample SplinePath::GetSample(float t) const {
    const int count = NodeCount();
    if (count < 2) {
        throw ArgumentError("cannot sample spline time " + FormatNumber(t) + ": the path has " +
                            std::to_string(count) + (count == 1 ? " node" : " nodes") +
                            " and needs at least 2");
    }
    const auto maxTime = static_cast<float>(count - 1);
    // The negated test rejects NaN too, which would otherwise reach the integer cast below.
    if (!(t >= 0.0f && t <= maxTime)) {
        throw ArgumentError("spline time " + FormatNumber(t) + " is outside the valid range [0, " +
                            FormatNumber(maxTime) + "]");
    }
    // The last node has no segment of its own, so the final time falls back to the segment before
    // it. With 3 nodes, t = 2 gives segment 1 and u = 1.
    const int segment = std::min(static_cast<int>(t), count - 2);
    const float u = t - static_cast<float>(segment);
    const Bezier bezier = SegmentOf(_nodes, segment);

    SplineSample sample;
    sample.location = bezier.Point(u);
    sample.tangent = bezier.Tangent(u);
    sample.rotation = LookRotation(sample.tangent, up);
    sample.time = t;
    return sample;
}

float SplinePath::Length() const {
    if (NodeCount() < 2) return 0.0f;
    RebuildLengths();
    return _lengths.back();
}

SplineSample SplinePath::GetSampleAtDistance(float distance) const {
    // NaN is refused here because the clamp would not remove it and the search would then land on
    // the end of the path.
    if (NodeCount() < 2 || std::isnan(distance)) {
        throw ArgumentError("cannot sample spline distance " + FormatNumber(distance) + ": the path has " +
                            std::to_string(NodeCount()) + " nodes (needs at least 2)");
    }
    RebuildLengths();
    const float total = _lengths.back();
    const float d = std::clamp(distance, 0.0f, total);
    const auto maxTime = static_cast<float>(NodeCount() - 1);

    // First table entry beyond d; d lies on the polyline step just before it.
    const auto after = std::upper_bound(_lengths.begin(), _lengths.end(), d);
    // Kept when d equals the total length, since no entry is then larger.
    float t = maxTime;
    if (after != _lengths.end()) {
        // The subtraction cannot wrap: entry 0 is 0 and d is at least 0, so the entry found is
        // never the first.
        const auto step = static_cast<std::size_t>(after - _lengths.begin()) - 1;
        const float l0 = _lengths[step];
        const float l1 = *after;
        // The search is strict, so l0 <= d < l1 and the divisor is above zero even where collapsed
        // segments repeat a length.
        const float fraction = (d - l0) / (l1 - l0);
        // Entries are evenly spaced in curve time, 64 to a segment: step 96 with fraction 0.5
        // gives 96.5 / 64 ≈ 1.508, just past the middle of segment 1.
        t = std::min((static_cast<float>(step) + fraction) / static_cast<float>(kLengthSteps), maxTime);
    }
    return GetSample(t);
}

void SplinePath::CheckIndex(int index, int end) const {
    if (index < 0 || index >= end) {
        throw ArgumentError("spline node index " + std::to_string(index) + " is outside [0, " +
                            std::to_string(end) + ")");
    }
}

void SplinePath::Changed() {
    ++_version;
}

// Needs at least two nodes, which both callers check first; the table size below relies on it.
void SplinePath::RebuildLengths() const {
    if (_lengthsValid && _lengthsVersion == _version) return;
    const int segments = NodeCount() - 1;
    // Neighbouring segments share the entry at their common node, hence one extra in total: 3
    // nodes give 2 · 64 + 1 = 129 entries.
    _lengths.resize(static_cast<std::size_t>(segments) * kLengthSteps + 1);
    _lengths[0] = 0.0f;
    // Summed in double so that many short chords do not pile up rounding error; only the stored
    // entries are rounded to float.
    double total = 0.0;
    std::size_t k = 1;
    for (int s = 0; s < segments; ++s) {
        const Bezier bezier = SegmentOf(_nodes, s);
        Vec3 previous = bezier.p0;
        for (int i = 1; i <= kLengthSteps; ++i) {
            const Vec3 point = bezier.Point(static_cast<float>(i) / kLengthSteps);
            total += static_cast<double>(glm::length(point - previous));
            previous = point;
            _lengths[k++] = static_cast<float>(total);
        }
    }
    _lengthsVersion = _version;
    _lengthsValid = true;
}

} // namespace engine
