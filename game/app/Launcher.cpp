/*
 * Boots the game: Start hands three weighted steps to GameLoader and runs them, and after each
 * finished step the progress comes back through GameLoaderOnEventInitializeProcess to fill the
 * bar. The last step, Launch, loads the level scene beside the boot scene, shows the game screen
 * and the debug console, and only then lets scene 0 go.
 */
#include "game/app/Launcher.h"

#include "engine/app/Application.h"
#include "engine/app/Prefs.h"
#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/app/Game.h"
#include "game/app/ModuleInitialize/GameLoader.h"
#include "game/app/PrefUtils.h"
#include "game/ui/ScreenGame.h"

ENGINE_COMPONENT(Sources::Launcher, "Launcher")

namespace Sources {

using Core::ModuleInitialize::GameLoader;

void Launcher::Start() {
    // The launcher never unsubscribes: it owns its entry, so a late report after the boot scene is
    // gone reaches nobody.
    GameLoader::EventInitializeProcess.Subscribe(this, &Launcher::GameLoaderOnEventInitializeProcess);
    // The weights add up to 100, so the bar moves to 0.25, 0.5 and 1 as the steps finish.
    GameLoader::Wait(Game::InitializeSharedServices().Named("Game.InitializeSharedServices"), 25);
    GameLoader::Wait(Game::InitializeInfrastructureServices().Named("Game.InitializeInfrastructureServices"), 25);
    GameLoader::Wait(Launch(false).Named("Launcher.Launch"), 50);
    GameLoader::Run();
}

void Launcher::GameLoaderOnEventInitializeProcess(float process) {
    if (_progressImage) _progressImage->SetFillAmount(process);
}

engine::Routine Launcher::Launch(bool runInBackground) {
    int level = engine::Prefs::GetInt(Utils::PrefUtils::PREF_LEVEL, 0);
    // Levels repeat in a cycle of 15: a stored level of 22 gives position 7 and so scene 2.
    int scene = GetSceneIndex(level % 15);
    engine::SceneManager& scenes = engine::World::Current().sceneManager();
    co_await scenes.LoadSceneAsync(scene, engine::LoadSceneMode::Additive);
    engine::Application::SetRunInBackground(runInBackground);
    Game::UI->Show<UI::ScreenGame>();
    StartDebug();
    // The wait above ensures that the level scene is loaded before it becomes active.
    scenes.SetActiveScene(scenes.GetSceneByBuildIndex(scene));
    scenes.UnloadSceneAsync(0);
}

int Launcher::GetSceneIndex(int levelIndex) {
    if (levelIndex < 5) return 1;
    if (levelIndex < 10) return 2;
    if (levelIndex < 15) return 3;
    return 0;
}

void Launcher::StartDebug() {
    engine::World& world = engine::World::Current();
    if (engine::GameObject* console = world.resources().LoadTemplate("DebugConsole")) world.Instantiate(console);
    else engine::Log::Warning("No DebugConsole resource; the debug console is not available");
}

} // namespace Sources
