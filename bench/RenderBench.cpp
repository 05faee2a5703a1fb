// Drawing cost: a runner-like scene of 200 road tiles and 1,000 small objects (with blob shadows,
// a particle effect and a HUD) drawn by the real renderer into a hidden window at 540 × 960 and at
// 1080 × 1920. Each frame is timed from the world step to the end of the GPU's work (glFinish);
// the counters give the median and the 99th percentile frame time, and what the frame drew.
//   ./build/bench/render_bench --benchmark_min_time=2
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/app/World.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/BlobShadow.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderSettings.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

MeshRenderer* AddMesh(World& world, PrimitiveKind kind, Vec3 position, Vec3 size, Color color) {
    GameObject* go = world.CreateObject("Mesh");
    go->transform()->SetPosition(position);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->mesh = kind;
    renderer->size = size;
    renderer->material.color = color;
    return renderer;
}

void BuildScene(World& world) {
    GameObject* cameraObject = world.CreateObject("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition(Vec3(0, 5, -6));
    cameraObject->transform()->LookAt(Vec3(0, 0, 10));
    cameraObject->AddComponent<Camera>()->farClipPlane = 60;  // the far half of the road is culled
    GameObject* sun = world.CreateObject("Sun");
    sun->transform()->SetEulerAngles(Vec3(50, -30, 0));
    sun->AddComponent<Light>();
    auto* look = world.CreateObject("Look")->AddComponent<RenderSettings>();
    look->fog = true;
    look->fogStart = 25;
    look->fogEnd = 58;

    // 200 tiles: a road 4 wide and 50 long, 2 units a tile.
    for (int i = 0; i < 200; ++i)
        AddMesh(world, PrimitiveKind::Box, Vec3(-3 + 2 * (i % 4), -0.1f, 2.0f * static_cast<float>(i / 4)), Vec3(1.9f, 0.2f, 1.9f),
                i % 2 ? Color(1, 0.82f, 0.4f, 1) : Color(0.95f, 0.95f, 0.95f, 1));
    // 1,000 small things along it, a fifth of them with a shadow.
    const PrimitiveKind kinds[] = {PrimitiveKind::Sphere, PrimitiveKind::Capsule, PrimitiveKind::Box, PrimitiveKind::Cylinder};
    for (int i = 0; i < 1000; ++i) {
        float x = std::fmod(static_cast<float>(i) * 1.37f, 8.0f) - 4, z = static_cast<float>(i) * 0.1f;
        MeshRenderer* thing = AddMesh(world, kinds[i % 4], Vec3(x, 0.3f, z), Vec3(0.3f, 0.5f, 0.3f), Color(0.2f + 0.6f * static_cast<float>(i % 3) / 2, 0.3f, 0.9f, 1));
        if (i % 5 == 0) thing->gameObject()->AddComponent<BlobShadow>()->radius = 0.3f;
    }
    auto* sparks = world.CreateObject("Sparks")->AddComponent<ParticleEffect>();
    sparks->emissionRate = 60;
    sparks->startLifetime = Vec2(1, 2);
    sparks->startSize = Vec2(0.1f, 0.2f);

    GameObject* canvas = world.CreateObject("Hud");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 3; ++i) {
        GameObject* label = world.CreateObject("Label", canvas->transform());
        auto* rect = label->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = Vec2(0.5f, 0.9f - 0.1f * static_cast<float>(i));
        rect->sizeDelta = Vec2(800, 100);
        auto* text = label->AddComponent<Text>();
        text->text = "Score " + std::to_string(1000 * (i + 1));
        text->fontSize = 64;
    }
}

void BM_RenderFrame(benchmark::State& state) {
    WindowSettings settings;
    settings.width = static_cast<int>(state.range(0));
    settings.height = static_cast<int>(state.range(1));
    settings.visible = false;
    settings.vsync = false;
    SdlGlWindow window(settings);
    std::vector<double> milliseconds;
    {
        World world;
        Vec2 size = window.DrawableSize();
        world.app().screenWidth = static_cast<int>(size.x);
        world.app().screenHeight = static_cast<int>(size.y);
        auto renderer = std::make_shared<GlRenderer>(world);
        world.AddSystem(renderer);
        BuildScene(world);
        for (int i = 0; i < 10; ++i) world.Step(1.0 / 60.0);  // past Start, meshes and text on the GPU
        glFinish();
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            world.Step(1.0 / 60.0);
            glFinish();
            milliseconds.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.counters["draw_calls"] = renderer->stats().drawCalls;
        state.counters["meshes_drawn"] = renderer->stats().meshesDrawn;
        state.counters["meshes_culled"] = renderer->stats().meshesCulled;
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    auto at = [&](double fraction) { return milliseconds[static_cast<size_t>(fraction * static_cast<double>(milliseconds.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
}

BENCHMARK(BM_RenderFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
