#pragma once
// UiTest: a fixture for the UI tests: a world with a screen of a chosen size, canvases and elements
// built in code from their layout fields, and the primary pointer driven through the input queue.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace engine::testing {

/// The layout fields of one element.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
};

/// Covers the whole parent.
inline Layout Stretched() { return Layout{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}; }
/// Anchored at one point of the parent (fractions), with its pivot, anchored position and size.
inline Layout Pinned(Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    return Layout{anchor, anchor, pivot, position, size};
}
/// A size-by-size square with its centre at a point of the parent given as fractions.
inline Layout SquareAt(Vec2 fraction, float size) { return Pinned(fraction, {0.5f, 0.5f}, {0, 0}, {size, size}); }

class UiTest : public ::testing::Test {
protected:
    void SetScreen(int width, int height) {
        world.app().screenWidth = width;
        world.app().screenHeight = height;
    }
    /// A root canvas at the scene root with the reference resolution 1080 × 1920.
    Canvas* AddCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0) {
        GameObject* go = world.CreateObject(name);
        auto* canvas = go->AddComponent<Canvas>();
        canvas->sortingOrder = sortingOrder;
        canvas->matchWidthOrHeight = match;
        return canvas;
    }
    /// An element under parent with these layout fields.
    RectTransform* AddElement(const std::string& name, Transform* parent, const Layout& layout) {
        GameObject* go = world.CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = layout.anchorMin;
        rt->anchorMax = layout.anchorMax;
        rt->pivot = layout.pivot;
        rt->anchoredPosition = layout.anchoredPosition;
        rt->sizeDelta = layout.sizeDelta;
        return rt;
    }
    /// An element with a component of type T on it.
    template <class T>
    T* AddElementWith(const std::string& name, Transform* parent, const Layout& layout) {
        return AddElement(name, parent, layout)->gameObject()->template AddComponent<T>();
    }

    // The primary pointer: each call queues one event and runs one frame.
    void Down(Vec2 screen) { Send(InputEvent::Type::PointerDown, screen); }
    void Move(Vec2 screen) { Send(InputEvent::Type::PointerMove, screen); }
    void Up() { Send(InputEvent::Type::PointerUp, world.input().pointerPosition); }
    /// Down at one point, then up at another, one frame each.
    void Tap(Vec2 down, Vec2 up) {
        Down(down);
        Move(up);
        Up();
    }
    void Send(InputEvent::Type type, Vec2 screen) {
        InputEvent event;
        event.type = type;
        event.position = screen;
        world.QueueInput(event);
        world.Frames(1);
    }

    TestWorld world;
};

} // namespace engine::testing
