// Frame cost of the engine core: a world full of updating components, running routines and
// pending timers, stepped frame by frame. Also counts heap allocations per steady frame, which
// should be zero ("idle frames do not allocate").
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/app/Time.h"
#include "engine/app/World.h"

namespace {

std::atomic<long> g_allocations{0};

class Bobber : public engine::Component {
public:
    float phase = 0;
    void Update() override {
        phase += engine::Time::deltaTime();
        engine::Vec3 p = transform()->localPosition();
        p.y = phase - static_cast<float>(static_cast<int>(phase));
        transform()->SetLocalPosition(p);
    }
    void Start() override { StartRoutine(Tick()); }
    engine::Routine Tick() {
        for (;;) co_await engine::WaitSeconds(0.25f);
    }
};

void BuildWorld(engine::World& world, int objects) {
    for (int i = 0; i < objects; ++i) {
        engine::GameObject* parent = world.CreateObject("Parent");
        engine::GameObject* child = world.CreateObject("Child", parent->transform());
        child->AddComponent<Bobber>();
        parent->AddComponent<Bobber>()->After(1000.0f, [] {});
    }
}

void BM_FrameStep(benchmark::State& state) {
    engine::World world;
    BuildWorld(world, static_cast<int>(state.range(0)));
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);  // past Start
    long before = g_allocations.load();
    long frames = 0;
    for (auto _ : state) {
        world.Step(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs/frame"] = static_cast<double>(g_allocations.load() - before) / static_cast<double>(frames);
    state.counters["components"] = static_cast<double>(state.range(0) * 2);
}
BENCHMARK(BM_FrameStep)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

// Counting replacements of the global allocation functions; malloc and free pair up here, which
// g++ cannot see through.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK_MAIN();
