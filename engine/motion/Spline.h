#pragma once
// Spline: a scene component holding a SplinePath in its object's local space. Designer fields:
// "nodes" (a list of {"position": [x, y, z], "direction": [x, y, z]}, see SplineNode) and "up".
// The path is the field itself, so loading, copying and the state dump always see the nodes the
// samples come from. Every change made through the methods below is sampled at once and raises
// curveChanged.
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/math/SplinePath.h"

namespace engine {

template <class C>
class Fields;

class Spline : public Component {
public:
    /// Raised after every change to the nodes or to the up vector (meshes bent along the spline rebuild).
    Event<> curveChanged;

    /// Declares the designer fields "nodes" and "up".
    static void Reflect(Fields<Spline>& f);

    /// The nodes (local space), read and changed as SplinePath's (engine/math/SplinePath.h); each
    /// change (SetNodes: one for all) raises curveChanged.
    int NodeCount() const;
    const std::vector<SplineNode>& Nodes() const;
    const SplineNode& Node(int index) const;
    void AddNode(SplineNode node);
    void InsertNode(int index, SplineNode node);
    void RemoveNode(int index);
    void SetNode(int index, SplineNode node);
    void SetNodes(std::vector<SplineNode> nodes);

    /// Up vector of the sample rotations (local space).
    Vec3 Up() const { return _up; }
    /// Sets the up vector of the sample rotations (local space).
    void SetUp(Vec3 up);

    /// The point at curve time t in [0, NodeCount() − 1] (location and rotation in local space);
    /// throws ArgumentError, naming the object, t and the range, outside it or with fewer than two nodes.
    SplineSample GetSample(float t) const;
    /// Arc length of the whole spline in local units; 0 with fewer than two nodes.
    float Length() const;
    /// The point `distance` local units along the spline from the first node (clamped to
    /// [0, Length()]); throws ArgumentError with fewer than two nodes or a NaN distance.
    SplineSample GetSampleAtDistance(float distance) const;

private:
    /// The path, with its up vector brought to the field's (which a loader may have written).
    const SplinePath& Path() const;

    // Mutable only so that Path() can carry the up field over before a sample.
    mutable SplinePath _path;
    Vec3 _up{0.0f, 1.0f, 0.0f};
};

} // namespace engine
