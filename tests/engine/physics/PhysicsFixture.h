#pragma once
// Small builders for physics tests, and ContactLog: a component that writes every physics callback it
// receives as "<frame> <receiver>.<Callback>(<other>)" into a shared list.
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace engine::testing {

class ContactLog : public Component {
public:
    std::vector<std::string>* lines = nullptr;
    std::vector<Collision> collisions;  // what this component received, enters and stays alike
    std::function<void(Collider*)> onTriggerEnter;

    void OnTriggerBegin(Collider* other) override {
        Write("TriggerEnter", other->gameObject()->name);
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnContactBegin(const Collision& c) override {
        Write("CollisionEnter", c.gameObject->name);
        collisions.push_back(c);
    }
    void OnContactStay(const Collision& c) override {
        Write("CollisionStay", c.gameObject->name);
        collisions.push_back(c);
    }

private:
    void Write(const char* callback, const std::string& other) {
        if (lines)
            lines->push_back(std::to_string(gameObject()->world().time().frameCount) + " " + gameObject()->name + "." +
                             callback + "(" + other + ")");
    }
};

/// A world whose every frame is exactly one physics step, and builders for what goes in it.
class PhysicsBuilder {
public:
    static constexpr double Step = 0.02;
    TestWorld world{Step};
    std::vector<std::string> lines;

    GameObject* Object(const std::string& name, Vec3 position, GameObject* parent = nullptr) {
        GameObject* go = world.CreateObject(name, parent ? parent->transform() : nullptr);
        go->transform()->SetLocalPosition(position);
        return go;
    }
    BoxCollider* AddBox(GameObject* go, Vec3 size, bool trigger = false) {
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    SphereCollider* AddSphere(GameObject* go, float radius, bool trigger = false) {
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->isTrigger = trigger;
        return sphere;
    }
    Rigidbody* AddBody(GameObject* go, bool kinematic = false, float mass = 1) {
        auto* body = go->AddComponent<Rigidbody>();
        body->isKinematic = kinematic;
        body->mass = mass;
        return body;
    }
    ContactLog* Log(GameObject* go) {
        auto* log = go->AddComponent<ContactLog>();
        log->lines = &lines;
        return log;
    }
    /// A static 10 × 1 × 10 floor whose top is at y = 0.5.
    GameObject* Ground() {
        GameObject* ground = Object("Ground", Vec3(0));
        AddBox(ground, Vec3(10, 1, 10));
        return ground;
    }
    /// The lines logged since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

class PhysicsTest : public ::testing::Test, public PhysicsBuilder {};

} // namespace engine::testing
