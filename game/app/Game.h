#pragma once
// Game: the static service hub. Every subsystem reaches the UI module, the session record, the
// tuning record, the translation service, the analytics builder, the audio manager and the
// application event handler through it.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/analytics/Analytics.h"
#include "game/app/ApplicationHandler.h"
#include "game/app/Session.h"
#include "game/audio/AudioManager.h"
#include "game/level/Config.h"
#include "game/localization/Localization.h"
#include "game/ui/ModuleUi.h"

namespace Sources {

class SceneReferences;

class Game {
public:
    static std::unique_ptr<UI::ModuleUi> UI;
    /// The session record stored in "session.json".
    static std::unique_ptr<Sources::Session> Session;
    /// The reference registry of the current level scene; missing until a scene's registry sets it.
    static engine::Ref<SceneReferences> References;
    static std::unique_ptr<Sources::Localization> Localization;
    /// The analytics event builder (spelled so).
    static std::unique_ptr<Analytics> Analitics;
    static std::unique_ptr<Sources::AudioManager> AudioManager;
    static constexpr const char* SESSION_FILE_PATH = "session.json";

    /// The application event handler; null before start-up creates it and after the application quits.
    static IHostHandler* Handler() { return _handler.get(); }
    /// The tuning record, loaded from the resource "Config" on first use; throws
    /// engine::InvalidOperationError naming the file while the resource is missing or unreadable
    /// (nothing is cached then).
    static const Sources::Config& Config();

    /// Time scale 0 when enable, otherwise 1.
    static void Pause(bool enable);
    /// Asks the platform to end the application.
    static void Quit();
    /// Loading step: initialises the audio manager, waits one frame.
    static engine::Routine InitializeSharedServices();
    /// Loading step: waits one frame.
    static engine::Routine InitializeInfrastructureServices();

    /// Start-up entry point before the first scene loads.
    static void Initialize();
    /// Makes a new UI module the game's UI and routes the current world's scene loads to it.
    static void InstallUi();
    /// Start-up entry point after the first scene's objects exist, before their first frame.
    static void SceneReady();
    /// Forgets every service (a new run in the same process, tests).
    static void ResetStatics();

private:
    static void OnUpdate();
    static void SceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode);
    static void AppFocus(bool focus);
    static void AppQuit();
    static void Save();
    static void Load();
    static std::string SessionPath();

    static std::shared_ptr<Sources::Config> _config;
    static std::unique_ptr<ApplicationHandler> _handler;
};

} // namespace Sources
