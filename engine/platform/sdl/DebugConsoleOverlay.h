#pragma once
// DebugConsoleOverlay: draws the world's DebugConsole (engine/graphics/DebugConsole.h) with Dear
// ImGui over the frame while it is visible: the log lines newest at the bottom (info grey, warnings
// yellow, errors red), following new lines while scrolled to the end; switches for the three levels,
// a text filter and a Clear button. While it is shown, the pointer and keys it uses do not reach
// the game. After an error has ended the run, it draws that error over the whole window instead.
//
// Implemented features:
//   [x] Dear ImGui 1.86 through its SDL2 and OpenGL 3 backends (GL 3.3 core, "#version 330").
//   [x] DejaVu Sans at a size that follows the screen's height (16 px at 960 px).
//   [x] Hidden console: no ImGui frame at all.
//   [ ] GLES 3.0 contexts (the shipped backend is built for desktop GL).
#include <string>

union SDL_Event;
struct SDL_Window;
struct ImGuiContext;

namespace engine {

class World;

class DebugConsoleOverlay {
public:
    /// Starts ImGui on the window and its current GL context; screenHeight sizes the font (pixels).
    DebugConsoleOverlay(SDL_Window* window, void* glContext, int screenHeight);
    ~DebugConsoleOverlay();
    DebugConsoleOverlay(const DebugConsoleOverlay&) = delete;
    DebugConsoleOverlay& operator=(const DebugConsoleOverlay&) = delete;

    /// Hands an SDL event to ImGui; true when the console is shown and uses it (the game should
    /// not see it).
    bool ProcessEvent(const SDL_Event& event);
    /// Draws the visible console of world, if there is one.
    void Draw(World& world);
    /// Draws an error that ended the run over the whole window: a heading, the message wrapped to
    /// the window's width, and how to leave.
    void DrawError(const std::string& message);

private:
    ImGuiContext* _context = nullptr;
    bool _shown = false;
};

} // namespace engine
