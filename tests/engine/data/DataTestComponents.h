#pragma once
// Components with fields of every kind, for the scene, template and dump tests.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/MethodCall.h"
#include "engine/data/Reflection.h"

namespace engine::testing {

/// A nested record field.
struct Tuning {
    float speed = 1;
    std::vector<int> steps;
    static void Reflect(Fields<Tuning>& f) { f("speed", &Tuning::speed)("steps", &Tuning::steps); }
};

/// Registered as "TestTarget": something to point references at.
class TestTarget : public Component {
public:
    int hits = 0;
    static void Reflect(Fields<TestTarget>& f) { f("hits", &TestTarget::hits); }
};

/// Registered as "TestMover": one field of each kind, each with a default that differs from zero.
class TestMover : public Component {
public:
    float speed = 2.5f;
    int count = 3;
    bool flag = false;
    std::string label = "default";
    Vec3 offset{0, 0, 1};
    Quat turn{1, 0, 0, 0};
    Color tint{1, 1, 1, 1};
    Curve curve = Curve::Constant(1);
    std::vector<float> weights{9};
    Tuning tuning;
    Ref<GameObject> targetObject;
    Ref<Transform> targetTransform;
    Ref<TestTarget> targetComponent;
    std::vector<Ref<GameObject>> others;
    Ref<GameObject> original;

    static void Reflect(Fields<TestMover>& f) {
        f("speed", &TestMover::speed)("count", &TestMover::count)("flag", &TestMover::flag)("label", &TestMover::label);
        f("offset", &TestMover::offset)("turn", &TestMover::turn)("tint", &TestMover::tint)("curve", &TestMover::curve);
        f("weights", &TestMover::weights)("tuning", &TestMover::tuning);
        f("targetObject", &TestMover::targetObject)("targetTransform", &TestMover::targetTransform);
        f("targetComponent", &TestMover::targetComponent)("others", &TestMover::others)("original", &TestMover::original);
    }
};

/// Registered as "TestNeedy": a component with required references that counts the hooks it gets.
class TestNeedy : public Component {
public:
    Ref<TestTarget> target;                // required
    std::vector<Ref<GameObject>> parts;    // required: every entry set
    Ref<GameObject> spare;                 // optional
    int hooks = 0;                         // OnCreate, OnEnable, Start and Update calls

    static void Reflect(Fields<TestNeedy>& f) {
        f.Required("target", &TestNeedy::target);
        f.Required("parts", &TestNeedy::parts);
        f("spare", &TestNeedy::spare);
    }
    void OnCreate() override { ++hooks; }
    void OnEnable() override { ++hooks; }
    void Start() override { ++hooks; }
    void Update() override { ++hooks; }
};

/// Registered as "TestBell": declares two methods that data may call; every call is written to
/// `rung` as "<object>.<Method>" when a list is given.
class TestBell : public Component {
public:
    std::vector<std::string>* rung = nullptr;
    int rings = 0;
    void Ring() { Note("Ring"); }
    void Silence() { Note("Silence"); }
    static void Reflect(Fields<TestBell>& f) {
        f("rings", &TestBell::rings);
        f.Method("Ring", &TestBell::Ring);
        f.Method("Silence", &TestBell::Silence);
    }

protected:
    void Note(const char* method) {
        ++rings;
        if (rung) rung->push_back(gameObject()->name + "." + method);
    }
};

/// Registered as "TestChime": a bell with a method of its own after the inherited ones.
class TestChime : public TestBell {
public:
    void Chime() { Note("Chime"); }
    static void Reflect(Fields<TestChime>& f) {
        f.Inherit<TestBell>();
        f.Method("Chime", &TestChime::Chime);
    }
};

/// Registered as "TestCaller": holds calls, for loading, copying and dumping them.
class TestCaller : public Component {
public:
    std::vector<MethodCall> calls;
    static void Reflect(Fields<TestCaller>& f);
};

} // namespace engine::testing
