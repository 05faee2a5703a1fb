/*
 * Places objects in a tree. Only the local position, rotation and scale are stored; world values
 * are worked out on each call by going up through _parent, so moving a parent needs no write to
 * its children. World setters convert to local values against the parent and then call Changed().
 * SetParent keeps each linked node in one list, its parent's _children or its scene's _roots, and
 * the order of that list is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
// Applies scale first, then rotation, then translation: with scale 2, no rotation and p (5, 0, 0),
// the point (1, 0, 0) lands at (7, 0, 0).
glm::mat4 Trs(Vec3 p, Quat r, Vec3 s) {
    return glm::translate(glm::mat4(1), p) * glm::mat4_cast(r) * glm::scale(glm::mat4(1), s);
}
// A zero divisor gives 0 for that axis instead of infinity or NaN: (6, 4, 2) by (2, 0, 1) is (3,
// 0, 2).
Vec3 SafeDivide(Vec3 a, Vec3 b) {
    return Vec3(b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0);
}
} // namespace

Vec3 Transform::localEulerAngles() const { return EulerAngles(_localRotation); }
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    _localRotation = Euler(degrees);
    Changed();
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 local = Trs(_localPosition, _localRotation, _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const {
    // Only the parent's matrix is applied, since a node's own rotation and scale do not move its
    // origin; the 1 in Vec4 lets the translation count.
    return _parent ? Vec3(_parent->localToWorldMatrix() * Vec4(_localPosition, 1)) : _localPosition;
}

void Transform::SetPosition(Vec3 world) {
    _localPosition = _parent ? Vec3(_parent->worldToLocalMatrix() * Vec4(world, 1)) : world;
    Changed();
}

Quat Transform::rotation() const { return _parent ? glm::normalize(_parent->rotation() * _localRotation) : _localRotation; }

void Transform::SetRotation(Quat world) {
    // Undoes the parent's turn, so that parent times local gives world again: under a parent
    // turned 30 degrees about Y, a world turn of 90 is stored as 60. Normalizing keeps rounding
    // from building up.
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * world : world);
    Changed();
}

Vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

// Multiplies axis by axis and ignores rotations, so it is only approximate when a rotated node
// sits under a parent with uneven scale.
Vec3 Transform::lossyScale() const { return _parent ? _parent->lossyScale() * _localScale : _localScale; }

void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
    SetPosition(p);
    SetRotation(r);
}

Vec3 Transform::forward() const { return rotation() * Vec3(0, 0, 1); }
Vec3 Transform::right() const { return rotation() * Vec3(1, 0, 0); }
Vec3 Transform::up() const { return rotation() * Vec3(0, 1, 0); }

Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorldMatrix() * Vec4(local, 1)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocalMatrix() * Vec4(world, 1)); }
// Directions take the rotation alone, so position and scale do not affect them and their length is
// kept.
Vec3 Transform::TransformDirection(Vec3 local) const { return rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(rotation()) * world; }

void Transform::Translate(Vec3 worldOffset) { SetPosition(position() + worldOffset); }
void Transform::Rotate(Vec3 eulerDegrees) {
    // Multiplying on the right turns the node about its own axes, not the parent's.
    _localRotation = glm::normalize(_localRotation * Euler(eulerDegrees));
    Changed();
}
void Transform::LookAt(Vec3 target, Vec3 worldUp) { SetRotation(LookRotation(target - position(), worldUp)); }

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

// Takes the largest stamp up to the root, so a change to an ancestor shows here as well: own stamp
// 4 and parent's 9 give 9.
uint64_t Transform::ChangedAt() const {
    uint64_t at = 0;
    for (const Transform* t = this; t; t = t->_parent) at = std::max(at, t->_changedAt);
    return at;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    GameObject* go = gameObject();
    // IsChildOf also holds for the node itself, so this refuses both itself and its descendants. A
    // cycle would make each walk up _parent endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("'{}' cannot become a child of its own descendant '{}'", go->name, parent->gameObject()->name);
        return;
    }
    // Read before relinking, because the getters go through the old _parent.
    Vec3 worldPosition = position();
    Quat worldRotation = rotation();
    Vec3 worldScale = lossyScale();
    Scene* oldScene = go->scene();

    if (_parent) {
        std::erase(_parent->_children, this);
    } else if (go->_scene) {
        std::erase(go->_scene->_roots, go);
        // Only roots carry _scene, so it is cleared on leaving the root list and set again below
        // if the node becomes a live root.
        go->_scene = nullptr;
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else if (go->IsLive()) {
        go->_scene = oldScene ? oldScene : go->world().activeScene();
        go->_scene->_roots.push_back(go);
    }
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // World scale 6 under a parent of scale 2 is stored as 3.
        _localScale = parent ? SafeDivide(worldScale, parent->lossyScale()) : worldScale;
    }
    // Needed even when the local values were kept, since the new parent changes the world pose.
    Changed();
    go->world().TouchHierarchy();
    if (go->IsLive()) go->world().RefreshActive(go);
}

int Transform::GetSiblingIndex() const {
    if (_parent) {
        auto& list = _parent->_children;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    if (Scene* scene = gameObject()->_scene) {
        auto& list = scene->_roots;
        return static_cast<int>(std::find(list.begin(), list.end(), gameObject()) - list.begin());
    }
    return 0;
}

namespace {
// The index counts places after the item is taken out: moving A to 2 in A B C D gives B C A D.
// Clamping lets SetAsLastSibling pass the largest int to mean the end.
template <class T>
void MoveTo(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
} // namespace

void Transform::SetSiblingIndex(int index) {
    if (_parent) MoveTo(_parent->_children, this, index);
    else if (Scene* scene = gameObject()->_scene) MoveTo(scene->_roots, gameObject(), index);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Goes down one child per path segment: "Arm/Hand" looks for Arm among the children, then Hand
// among Arm's. The first live child with the name is taken without going back, so a second Arm is
// not tried when the first has no Hand.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (!child->gameObject()->IsDestroyed() && child->gameObject()->name == name) {
                next = child;
                break;
            }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // current is still this only when the path was empty, which counts as not found.
    return const_cast<Transform*>(current == this ? nullptr : current);
}

} // namespace engine
