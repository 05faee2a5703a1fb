/*
 * Keeps an object's flags and owns its components, and leaves hooks and listing to the
 * ObjectWorld. Changes to a live object are passed on to the world, while a template only stores
 * them. The transform is a component too, but an object has exactly one, so adding another swaps
 * it in place of the old.
 */
#include "engine/core/GameObject.h"

#include "engine/core/ObjectWorld.h"

namespace engine {

GameObject::GameObject(ObjectWorld& world, std::string n, std::unique_ptr<Transform> transform)
    : name(std::move(n)), _world(&world), _transform(transform.get()) {
    transform->_gameObject = this;
    // The transform goes in first and stays at the front; ReplaceTransform and ObjectWorld::Clone
    // rely on that place.
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // For an object that is not live, the stored flag takes effect when the world awakens its
    // tree.
    if (_live) _world->RefreshActive(this);
}

void GameObject::SetStatic(bool isStatic) {
    _static = isStatic;
    for (Transform* child : _transform->children()) child->gameObject()->SetStatic(isStatic);
}

Scene* GameObject::scene() const { return _transform->root()->gameObject()->_scene; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (auto* transform = dynamic_cast<Transform*>(component.get())) {
        // A specialised transform (a UI rectangle) takes the place of the plain one.
        component.release();
        return ReplaceTransform(std::unique_ptr<Transform>(transform));
    }
    Component* raw = component.get();
    _components.push_back(std::move(component));
    _world->AttachComponent(this, raw);
    return raw;
}

Transform* GameObject::ReplaceTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = _transform;
    Transform* fresh = replacement.get();
    fresh->_gameObject = this;
    fresh->_localPosition = old->_localPosition;
    fresh->_localRotation = old->_localRotation;
    fresh->_localScale = old->_localScale;
    fresh->Changed();
    fresh->_parent = old->_parent;
    fresh->_children = std::move(old->_children);
    for (Transform* child : fresh->_children) child->_parent = fresh;
    // Swapped in place, so the new transform keeps its position among its siblings.
    if (fresh->_parent)
        for (Transform*& sibling : fresh->_parent->_children)
            if (sibling == old) sibling = fresh;
    // Copied before the world is told: ReplaceLiveComponent lists the new transform by its _live
    // flag and calls no hooks.
    fresh->_live = old->_live;
    fresh->_enableDelivered = old->_enableDelivered;
    fresh->_awoken = old->_awoken;
    _transform = fresh;
    if (_live) _world->ReplaceLiveComponent(old, fresh);
    else _world->TouchHierarchy();  // the children have a new parent
    _components.front() = std::move(replacement);  // frees the old transform
    return fresh;
}

} // namespace engine
