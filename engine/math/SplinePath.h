#pragma once
// A path of cubic Bézier segments through an ordered list of nodes, in the path's local space.
#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A node of a SplinePath. `direction` is the handle point (a position in local space, not a
/// vector): the curve leaves the node towards it, and arrives from its mirror 2·position − direction.
struct SplineNode {
    Vec3 position{0.0f};
    Vec3 direction{0.0f};
};

/// A point on a SplinePath.
struct SplineSample {
    /// Position in the path's local space.
    Vec3 location{0.0f};
    /// Unit direction of travel (zero only on a segment that has collapsed to a point).
    Vec3 tangent{0.0f};
    /// LookRotation(tangent, path.up): local +Z along the path.
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Curve time of the sample: segment index plus the Bézier parameter within it.
    float time = 0.0f;
};

/// An ordered list of nodes; segment i joins node i to node i + 1 as the cubic Bézier with control
/// points a.position, a.direction, 2·b.position − b.direction, b.position. Curve time runs from 0 at
/// the first node to NodeCount() − 1 at the last.
///
/// Length() and GetSampleAtDistance() keep a lazily built arc-length table; like any lazily filled
/// cache it makes concurrent calls on one path from several threads unsafe.
class SplinePath {
public:
    /// Up vector used for sample rotations (local space). Changing it does not bump Version().
    Vec3 up{0.0f, 1.0f, 0.0f};

    /// Number of nodes.
    int NodeCount() const;
    /// All nodes in order.
    const std::vector<SplineNode>& Nodes() const;
    /// Node `index`; throws ArgumentError outside [0, NodeCount()).
    const SplineNode& Node(int index) const;
    /// Appends a node at the end.
    void AddNode(SplineNode node);
    /// Inserts a node before `index` (NodeCount() appends); throws ArgumentError outside [0, NodeCount()].
    void InsertNode(int index, SplineNode node);
    /// Removes node `index`; throws ArgumentError outside [0, NodeCount()).
    void RemoveNode(int index);
    /// Replaces node `index`; throws ArgumentError outside [0, NodeCount()).
    void SetNode(int index, SplineNode node);
    /// Replaces all nodes.
    void SetNodes(std::vector<SplineNode> nodes);
    /// Counter that increases with every change to the nodes (for rebuilding derived meshes).
    std::uint64_t Version() const;

    /// The point at curve time t in [0, NodeCount() − 1]: the whole part picks the segment, the
    /// fraction is the Bézier parameter. Throws ArgumentError, naming t and the range, outside it or
    /// with fewer than two nodes.
    SplineSample GetSample(float t) const;
    /// Arc length of the whole path (local units), from a polyline of 64 points per segment; 0 with
    /// fewer than two nodes. Cached until the nodes change.
    float Length() const;
    /// The point `distance` (local units, clamped to [0, Length()]) along the path from the first
    /// node. Throws ArgumentError with fewer than two nodes or a NaN distance.
    SplineSample GetSampleAtDistance(float distance) const;

private:
    void CheckIndex(int index, int end) const;
    void Changed();
    void RebuildLengths() const;

    std::vector<SplineNode> _nodes;
    std::uint64_t _version = 0;

    // Arc length from the start at curve times k / kLengthSteps; valid while _lengthsVersion == _version.
    mutable std::vector<float> _lengths;
    mutable std::uint64_t _lengthsVersion = 0;
    mutable bool _lengthsValid = false;
};

} // namespace engine
