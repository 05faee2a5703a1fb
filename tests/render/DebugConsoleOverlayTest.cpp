// The debug console's overlay: drawn over the frame while the console is visible, not at all
// while it is hidden.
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

} // namespace
} // namespace engine::testing
