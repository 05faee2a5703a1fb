/*
 * Runs a private Dear ImGui context over the window's GL frame and draws either the world's
 * console or a final error message. Draw decides once a frame whether a console is shown and keeps
 * the answer in _shown; ProcessEvent reads it later, so an event is judged by the last frame
 * drawn. Both drawing methods open and finish a whole ImGui frame themselves and leave the buffer
 * swap to the caller.
 */
#include "engine/platform/sdl/DebugConsoleOverlay.h"

#include <algorithm>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "engine/app/World.h"
#include "engine/graphics/DebugConsole.h"

namespace engine {

namespace {
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

ImVec4 LevelColor(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return ImVec4(1.0f, 0.85f, 0.3f, 1);
    case LogLevel::Error: return ImVec4(1.0f, 0.4f, 0.4f, 1);
    default: return ImVec4(0.85f, 0.85f, 0.85f, 1);
    }
}

/// The first enabled console on an active object, or nullptr.
DebugConsole* ConsoleOf(World& world) {
    for (DebugConsole* console : world.FindAll<DebugConsole>())
        if (console->enabled()) return console;
    return nullptr;
}
} // namespace

DebugConsoleOverlay::DebugConsoleOverlay(SDL_Window* window, void* glContext, int screenHeight) {
    IMGUI_CHECKVERSION();
    _context = ImGui::CreateContext();
    // CreateContext does not replace a context that is already current, so this one is selected
    // explicitly.
    ImGui::SetCurrentContext(_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing written next to the game
    // Small windows keep the base size: a height of 1920 gives 2 and a 32 px font, while 720 would
    // give 0.75 and is raised to 1.
    float scale = std::max(1.0f, static_cast<float>(screenHeight) / 960.0f);
    if (!io.Fonts->AddFontFromFileTTF(kFont, 16 * scale, nullptr, io.Fonts->GetGlyphRangesCyrillic())) io.Fonts->AddFontDefault();
    ImGui::StyleColorsDark();
    // ScaleAllSizes multiplies the sizes already in the style, so a second call would compound the
    // scale.
    ImGui::GetStyle().ScaleAllSizes(scale);
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330");
}

DebugConsoleOverlay::~DebugConsoleOverlay() {
    ImGui::SetCurrentContext(_context);
    // The backends go before the context because they keep their state in it, and the renderer's
    // shutdown deletes GL objects, so the GL context must still exist here.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(_context);
}

bool DebugConsoleOverlay::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(_context);
    // ImGui is fed even while the console is hidden, so its button and modifier state is right
    // when the console opens.
    ImGui_ImplSDL2_ProcessEvent(&event);
    if (!_shown) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    // Back-quote passes through even while the filter field has the keyboard; the text event it
    // produces is still withheld.
    case SDL_KEYUP: return io.WantCaptureKeyboard && event.key.keysym.sym != SDLK_BACKQUOTE;
    case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
    default: return false;
    }
}

void DebugConsoleOverlay::Draw(World& world) {
    DebugConsole* console = ConsoleOf(world);
    // Stored before the early return, so hiding the console also stops ProcessEvent from
    // withholding events.
    _shown = console && console->visible;
    if (!_shown) return;
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_NewFrame();
    // The SDL backend sets the display size and time step that NewFrame and the layout below
    // depend on.
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y * 0.45f), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.85f);
    // The part after ### alone forms the window's ID, so the title can change without ImGui
    // treating it as a new window.
    ImGui::Begin((console->labels.title + "###console").c_str(), nullptr, ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse);
    ImGui::Checkbox((console->labels.info + "###info").c_str(), &console->showInfo);
    ImGui::SameLine();
    ImGui::Checkbox((console->labels.warning + "###warning").c_str(), &console->showWarning);
    ImGui::SameLine();
    ImGui::Checkbox((console->labels.error + "###error").c_str(), &console->showError);
    ImGui::SameLine();
    if (ImGui::Button((console->labels.clear + "###clear").c_str())) console->Clear();
    if (!console->statusLine.empty()) ImGui::TextUnformatted(console->statusLine.c_str());
    ImGui::SetNextItemWidth(-1);
    ImGui::InputTextWithHint("##filter", console->labels.filter.c_str(), &console->filter);
    ImGui::Separator();
    // The child takes the remaining space and scrolls by itself, so the controls above stay in
    // place.
    ImGui::BeginChild("lines");
    ImGui::PushTextWrapPos(0);  // long lines wrap at the window's edge
    console->ForEachShownLine([](const LogLine& line) {
        ImGui::PushStyleColor(ImGuiCol_Text, LevelColor(line.level));
        ImGui::TextUnformatted(line.text.c_str(), line.text.c_str() + line.text.size());
        ImGui::PopStyleColor();
    });
    // The wrap position belongs to the child window, so it is popped before EndChild.
    ImGui::PopTextWrapPos();
    // Newest at the bottom: stay there while the reader has not scrolled up.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1) ImGui::SetScrollHereY(1.0f);
    ImGui::EndChild();
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugConsoleOverlay::DrawError(const std::string& message) {
    ImGui::SetCurrentContext(_context);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();

    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImGui::GetIO().DisplaySize, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(1.0f);
    ImGui::Begin("Error", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushTextWrapPos(0);
    ImGui::TextColored(LevelColor(LogLevel::Error), "The run stopped on an error:");
    ImGui::Spacing();
    // Passed as plain text, not as a format, so a percent sign in the message prints as it is.
    ImGui::TextUnformatted(message.c_str(), message.c_str() + message.size());
    ImGui::Spacing();
    ImGui::TextDisabled("Close the window to quit.");
    ImGui::PopTextWrapPos();
    ImGui::End();

    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
