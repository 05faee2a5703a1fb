// Cost of one physics step: 500 dynamic boxes on a ground and 200 trigger spheres moved by their
// transforms through them (the road's runners and hands), stepped one fixed step per frame.
// "Settling" measures the first steps after the boxes are dropped; "Resting" the steady state once
// they lie on the ground (most of them asleep, the triggers still sweeping).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

constexpr double FrameDelta = 0.02;  // one physics step per frame

/// Sweeps its object back and forth along x by its transform, and counts the triggers it meets.
class Sweeper : public engine::Component {
public:
    float phase = 0;
    long* entries = nullptr;
    void Update() override {
        phase += engine::Time::deltaTime();
        engine::Vec3 p = transform()->position();
        p.x = 18.0f * std::sin(phase * 0.7f);
        transform()->SetPosition(p);
    }
    void OnTriggerBegin(engine::Collider*) override { ++*entries; }
};

std::unique_ptr<engine::World> BuildWorld(long& entries) {
    auto world = std::make_unique<engine::World>();
    engine::GameObject* ground = world->CreateObject("Ground");
    ground->transform()->SetPosition(engine::Vec3(0, -0.5f, 0));
    ground->AddComponent<engine::BoxCollider>()->size = engine::Vec3(80, 1, 80);
    for (int i = 0; i < 500; ++i) {
        engine::GameObject* box = world->CreateObject("Box");
        box->transform()->SetPosition(engine::Vec3(1.5f * static_cast<float>(i % 25) - 18, 0.5f + 0.02f * static_cast<float>(i % 7),
                                                   1.5f * static_cast<float>(i / 25) - 15));
        box->AddComponent<engine::Rigidbody>();
        box->AddComponent<engine::BoxCollider>();
    }
    for (int i = 0; i < 200; ++i) {
        engine::GameObject* trigger = world->CreateObject("Trigger");
        trigger->transform()->SetPosition(engine::Vec3(0, 0.5f, 0.15f * static_cast<float>(i) - 15));
        auto* sphere = trigger->AddComponent<engine::SphereCollider>();
        sphere->radius = 0.4f;
        sphere->isTrigger = true;
        auto* sweeper = trigger->AddComponent<Sweeper>();
        sweeper->phase = 0.05f * static_cast<float>(i);
        sweeper->entries = &entries;
    }
    return world;
}

void BM_PhysicsSettling(benchmark::State& state) {
    long entries = 0;
    long steps = 0;
    std::unique_ptr<engine::World> world;
    for (auto _ : state) {
        if (steps % 100 == 0) {
            state.PauseTiming();
            world.reset();
            world = BuildWorld(entries);
            state.ResumeTiming();
        }
        world->Step(FrameDelta);
        ++steps;
    }
    state.counters["triggerEntries/step"] = static_cast<double>(entries) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsSettling)->Unit(benchmark::kMicrosecond);

void BM_PhysicsResting(benchmark::State& state) {
    long entries = 0;
    std::unique_ptr<engine::World> world = BuildWorld(entries);
    for (int i = 0; i < 200; ++i) world->Step(FrameDelta);
    entries = 0;
    long steps = 0;
    for (auto _ : state) {
        world->Step(FrameDelta);
        ++steps;
    }
    state.counters["triggerEntries/step"] = static_cast<double>(entries) / static_cast<double>(steps);
}
BENCHMARK(BM_PhysicsResting)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
