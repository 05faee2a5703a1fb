#pragma once
// RenderTest: a fixture that draws a world into a hidden 270 × 480 window (offscreen where no
// display exists; OpenGL 3.3 core, or ES 3.0 when asked) with the real renderer, and reads back the
// pixels of the frame before any swap.
#include <array>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/platform/sdl/SdlGlWindow.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Screenshot.h"
#include "support/TestWorld.h"

namespace engine::testing {

using Rgba = std::array<int, 4>;

inline WindowSettings HiddenWindow(bool gles = false) {
    WindowSettings settings;
    settings.gles = gles;
    settings.width = 270;
    settings.height = 480;
    settings.visible = false;
    settings.vsync = false;
    return settings;
}

class RenderTest : public ::testing::Test {
protected:
    explicit RenderTest(bool gles = false) : window(HiddenWindow(gles)) {
        Vec2 size = window.DrawableSize();
        width = static_cast<int>(size.x);
        height = static_cast<int>(size.y);
        world.app().screenWidth = width;
        world.app().screenHeight = height;
        world.app().contentPath = TEST_CONTENT_DIR;
    }

    /// Runs one frame and reads what it drew. The renderer is made before the first frame, with
    /// the content folder the world has then.
    Pixels Frame() {
        if (!renderer) {
            renderer = std::make_shared<GlRenderer>(world, smoothing);
            world.AddSystem(renderer);
        }
        world.Frames(1);
        return ReadFramebuffer(width, height);
    }
    /// A camera tagged "MainCamera" at position, looking at target, cleared to background.
    Camera* AddCamera(Vec3 position, Vec3 target, Color background = Color(0.1f, 0.1f, 0.3f, 1)) {
        GameObject* go = world.CreateObject("Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(position);
        go->transform()->LookAt(target);
        auto* camera = go->AddComponent<Camera>();
        camera->backgroundColor = background;
        return camera;
    }
    /// A full white sun, turned by Euler angles (degrees) from shining along +Z: by default from
    /// behind a camera looking along +Z, high up and a little to the left.
    Light* AddSun(Vec3 euler = Vec3(50, 20, 0)) {
        GameObject* go = world.CreateObject("Sun");
        go->transform()->SetEulerAngles(euler);
        auto* light = go->AddComponent<Light>();
        light->color = Color(1);
        return light;
    }
    MeshRenderer* AddMesh(const std::string& name, PrimitiveKind kind, Vec3 position, Vec3 size, Color color) {
        GameObject* go = world.CreateObject(name);
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->mesh = kind;
        renderer->size = size;
        renderer->material.color = color;
        return renderer;
    }

    // Declared first, so the world (and the renderer's GPU objects) go before the context.
    SdlGlWindow window;
    TestWorld world;
    std::shared_ptr<GlRenderer> renderer;
    EdgeSmoothing smoothing = EdgeSmoothing::ForDriver;  // the renderer's, when Frame makes it
    int width = 0;
    int height = 0;
};

/// True when the colour is mostly red / green / blue: that channel above 120 and both others
/// below half of it.
inline bool Dominant(const Rgba& c, int channel) {
    int other1 = c[static_cast<size_t>((channel + 1) % 3)], other2 = c[static_cast<size_t>((channel + 2) % 3)];
    return c[static_cast<size_t>(channel)] > 120 && other1 * 2 < c[static_cast<size_t>(channel)] && other2 * 2 < c[static_cast<size_t>(channel)];
}

inline ::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
    for (size_t i = 0; i < 3; ++i)
        if (std::abs(actual[i] - expected[i]) > tolerance)
            return ::testing::AssertionFailure() << "colour (" << actual[0] << ", " << actual[1] << ", " << actual[2] << ") is not within "
                                                 << tolerance << " of (" << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
    return ::testing::AssertionSuccess();
}

} // namespace engine::testing
