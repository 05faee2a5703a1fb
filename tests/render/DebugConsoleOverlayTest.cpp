// The debug console's overlay: drawn over the frame while the console is visible, not at all
// while it is hidden; an error that ended the run covers the whole window.
#include "engine/platform/sdl/DebugConsoleOverlay.h"

#include <gtest/gtest.h>

#include "RenderTest.h"
#include "engine/graphics/DebugConsole.h"

namespace engine::testing {
namespace {

class ConsoleOverlay : public RenderTest {
protected:
    ConsoleOverlay() : overlay(window.window(), window.context(), height) { AddCamera(Vec3(0, 0, -5), Vec3(0), Color(0, 0, 0, 1)); }
    /// Runs a frame, draws the overlay over it, and counts the pixels of the top third that are not black.
    int LitPixelsAtTheTop() {
        world.Frames(1);
        overlay.Draw(world);
        Pixels frame = ReadFramebuffer(width, height);
        int lit = 0;
        for (int y = height * 2 / 3; y < height; ++y)
            for (int x = 0; x < width; ++x) lit += !Near(frame.At(x, y), {0, 0, 0}, 2);
        return lit;
    }
    DebugConsoleOverlay overlay;
};

TEST_F(ConsoleOverlay, IsDrawnOnlyWhileTheConsoleIsVisible) {
    auto* console = world.CreateObject("DebugConsole")->AddComponent<DebugConsole>();
    Frame();  // the renderer's first frame
    EXPECT_EQ(LitPixelsAtTheTop(), 0);
    console->visible = true;
    Log::Warning("something to read");
    EXPECT_GT(LitPixelsAtTheTop(), width * 10);
    console->visible = false;
    EXPECT_EQ(LitPixelsAtTheTop(), 0);
}

TEST_F(ConsoleOverlay, AnErrorThatEndedTheRunCoversTheWholeWindowWithARedHeadingAndTheMessage) {
    Frame();  // the renderer's first frame: black
    // Counts the pixels that are still black, red (the heading) and light (the message).
    auto count = [&](const std::string& message) {
        overlay.DrawError(message);
        Pixels frame = ReadFramebuffer(width, height);
        std::array<int, 3> seen{};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Rgba c = frame.At(x, y);
                seen[0] += Near(c, {0, 0, 0}, 2);
                seen[1] += Dominant(c, 0);
                seen[2] += c[0] > 150 && c[1] > 150 && c[2] > 150;
            }
        return seen;
    };
    std::array<int, 3> withoutMessage = count("");
    std::array<int, 3> withMessage = count("content/scenes/Level1.json: objects[3](Road).components[0]: unknown component type \"Nope\"");
    EXPECT_EQ(withMessage[0], 0) << "the whole window is covered";
    EXPECT_GT(withMessage[1], 50) << "the heading is red";
    EXPECT_GT(withMessage[2], withoutMessage[2] + 200) << "the message is written out";
}

} // namespace
} // namespace engine::testing
