/*
 * Wraps a SplinePath as a component: it maps the path to and from data, forwards calls to it and
 * announces changes. Edits reach the path first and raise curveChanged afterwards, so listeners
 * already see the new curve. Calls that can fail on an argument run through Checked, which adds
 * the object's name to the error. Samples go through Path(), which copies the up field into the
 * path beforehand.
 */
#include "engine/motion/Spline.h"

#include <string>
#include <utility>

#include "engine/base/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Reflection.h"

namespace engine {

namespace {

// A SplineNode as the data files write it: {"position": [x, y, z], "direction": [x, y, z]}.
struct NodeRecord : SplineNode {
    static void Reflect(Fields<NodeRecord>& f) {
        f("position", &SplineNode::position);
        f("direction", &SplineNode::direction);
    }
};

} // namespace

// A path is read and written as its list of nodes. A bad list changes nothing.
template <>
struct Codec<SplinePath> {
    static void Read(const Json& v, SplinePath& out, LoadContext& ctx) {
        std::vector<NodeRecord> records;
        Codec<std::vector<NodeRecord>>::Read(v, records, ctx);
        // Reached only once the whole list has been decoded, so an error thrown while reading
        // leaves the old nodes in place. Cutting each record down to its SplineNode base loses
        // nothing, as NodeRecord adds no data.
        out.SetNodes(std::vector<SplineNode>(records.begin(), records.end()));
    }
    static Json Write(const SplinePath& path, SaveContext& ctx) {
        Json out = Json::array();
        for (const SplineNode& node : path.Nodes()) out.push_back(Codec<NodeRecord>::Write(NodeRecord{node}, ctx));
        return out;
    }
    // Only the nodes are taken over; the up vector travels as the component's own field.
    static void Copy(const SplinePath& from, SplinePath& to, const Remap&) { to.SetNodes(from.Nodes()); }
};

namespace {

// Runs a path call, putting the spline's object in front of any argument error it raises.
template <class F>
decltype(auto) Checked(const Spline& spline, F&& call) {
    try {
        return call();
    } catch (const ArgumentError& e) {
        const GameObject* go = spline.gameObject();
        throw ArgumentError("Spline of '" + (go ? go->name : std::string()) + "': " + e.what());
    }
}

} // namespace

void Spline::Reflect(Fields<Spline>& f) {
    // Loading fills the path directly through its codec, which raises its version but not
    // curveChanged.
    f("nodes", &Spline::_path);
    f("up", &Spline::_up);
}

int Spline::NodeCount() const { return _path.NodeCount(); }

const std::vector<SplineNode>& Spline::Nodes() const { return _path.Nodes(); }

const SplineNode& Spline::Node(int index) const {
    // The explicit return type matters: without it the lambda would return a copy, and the
    // reference handed out would dangle.
    return Checked(*this, [&]() -> const SplineNode& { return _path.Node(index); });
}

void Spline::AddNode(SplineNode node) {
    _path.AddNode(node);
    curveChanged.Raise();
}

void Spline::InsertNode(int index, SplineNode node) {
    Checked(*this, [&] { _path.InsertNode(index, node); });
    // Not reached when the index is refused, so a failed edit raises no event.
    curveChanged.Raise();
}

void Spline::RemoveNode(int index) {
    Checked(*this, [&] { _path.RemoveNode(index); });
    curveChanged.Raise();
}

void Spline::SetNode(int index, SplineNode node) {
    Checked(*this, [&] { _path.SetNode(index, node); });
    curveChanged.Raise();
}

void Spline::SetNodes(std::vector<SplineNode> nodes) {
    _path.SetNodes(std::move(nodes));
    curveChanged.Raise();
}

void Spline::SetUp(Vec3 up) {
    _up = up;
    curveChanged.Raise();
}

SplineSample Spline::GetSample(float t) const {
    return Checked(*this, [&] { return Path().GetSample(t); });
}

// Arc length does not depend on the up vector, so the path is used without refreshing it.
float Spline::Length() const { return _path.Length(); }

SplineSample Spline::GetSampleAtDistance(float distance) const {
    return Checked(*this, [&] { return Path().GetSampleAtDistance(distance); });
}

const SplinePath& Spline::Path() const {
    _path.up = _up;
    return _path;
}

} // namespace engine

ENGINE_COMPONENT(engine::Spline, "Spline")
