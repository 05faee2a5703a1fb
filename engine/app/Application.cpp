/*
 * Answers the static calls of game code from the state of whichever world is current at the call.
 * Nothing is cached here, so a reference obtained earlier belongs to the world that was current
 * then. Setters write plain fields and start no work themselves.
 */
#include "engine/app/Application.h"

#include "engine/app/World.h"

namespace engine {

namespace {
ApplicationState& App() { return World::Current().app(); }
} // namespace

const std::string& Application::DataFolder() { return App().dataFolder; }
bool Application::DataFolderWritable() { return App().dataFolderWritable; }
const std::string& Application::version() { return App().version; }
const std::string& Application::platform() { return App().platform; }
bool Application::runInBackground() { return App().runInBackground; }
void Application::SetRunInBackground(bool run) { App().runInBackground = run; }
int Application::targetFrameRate() { return App().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { App().targetFrameRate = fps; }
bool Application::isFocused() { return App().hasFocus; }
// Only raises a flag, so the caller carries on; the quit notification comes later, from the
// world's step.
void Application::Quit() { App().quitRequested = true; }
Event<bool>& Application::focusChanged() { return App().focusChanged; }
Event<bool>& Application::pauseChanged() { return App().pauseChanged; }
Event<>& Application::quitting() { return App().quitting; }

int Screen::width() { return App().screenWidth; }
int Screen::height() { return App().screenHeight; }
Rect Screen::safeArea() { return App().safeArea; }

} // namespace engine
