#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string n, std::unique_ptr<Transform> transform)
    : name(std::move(n)), _world(&world), _transform(transform.get()) {
    transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    if (_live) _world->RefreshActive(this);
}

Scene* GameObject::scene() const { return _transform->root()->gameObject()->_scene; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    _components.push_back(std::move(component));
    _world->AttachComponent(this, raw);
    return raw;
}

GameObject* GameObject::Create(std::string name) { return World::Current().CreateObject(std::move(name)); }

GameObject* GameObject::Find(std::string_view nameOrPath) { return World::Current().Find(nameOrPath); }

GameObject* GameObject::FindWithTag(std::string_view tag) { return World::Current().FindWithTag(tag); }

} // namespace engine
