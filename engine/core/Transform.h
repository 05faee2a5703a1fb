#pragma once
// Transform: position, rotation and scale of a GameObject and its place in the hierarchy.
// Every GameObject has exactly one, its first component. World values are derived from the chain
// of parents on demand.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Transform : public Component {
public:
    // ---- local pose ------------------------------------------------------------------------------
    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        Changed();
    }
    Quat localRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) {
        _localRotation = glm::normalize(q);
        Changed();
    }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        Changed();
    }
    /// Local Euler angles in degrees (Z, then X, then Y), each in [0, 360).
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);

    // ---- world pose ------------------------------------------------------------------------------
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    /// The world scale, ignoring skew from rotated non-uniform parents.
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 position, Quat rotation);
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    /// Local point → world point.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Local direction → world direction (rotation only).
    Vec3 TransformDirection(Vec3 local) const;
    Vec3 InverseTransformDirection(Vec3 world) const;
    /// Moves by a world-space offset.
    void Translate(Vec3 worldOffset);
    /// Turns by Euler angles in degrees, in local space.
    void Rotate(Vec3 eulerDegrees);
    /// Turns so that forward points at target, with up as close to worldUp as possible.
    void LookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

    // ---- hierarchy -------------------------------------------------------------------------------
    Transform* parent() const { return _parent; }
    /// Re-parents (nullptr: to the scene root). With worldPositionStays the world pose is kept,
    /// otherwise the local pose is kept. The object joins its new parent's scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform* ancestor) const;
    /// The descendant at a "/"-separated path of names ("Arm/Hand"), or nullptr.
    Transform* Find(std::string_view path) const;

    // ---- change tracking -------------------------------------------------------------------------
    /// How many changes of a local position, rotation or scale or of a parent any transform has had
    /// so far: what was read off a transform while the count stood at n is still right as long as
    /// its ChangedAt() is at most n.
    static uint64_t ChangeCount() { return s_changes; }
    /// The change count at the last change of this transform or of one of its ancestors.
    uint64_t ChangedAt() const;

private:
    friend class GameObject;
    friend class ObjectWorld;
    Vec3 _localPosition{0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    uint64_t _changedAt = 0;

    void Changed() { _changedAt = ++s_changes; }
    inline static uint64_t s_changes = 0;
};

} // namespace engine
