/*
 * Holds the game's shared services as statics and carries the session record between memory and
 * disk. Initialize builds the services, reads the stored session over the defaults and subscribes
 * to a handler that stays silent until SceneReady gives it a host. From then on updates tick the
 * UI, while losing focus or quitting saves the session. What Load meets on disk limits what Save
 * may do, and two file-level flags carry that from one to the other.
 */
#include "game/app/Game.h"

#include <filesystem>

#include "engine/app/Application.h"
#include "engine/app/GameEntry.h"
#include "engine/app/Time.h"
#include "engine/app/World.h"
#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/SceneManager.h"
#include "engine/data/Resources.h"
#include "game/app/Loop.h"
#include "game/util/SceneReferences.h"

namespace Sources {

std::shared_ptr<Sources::Config> Game::_config;
std::unique_ptr<UI::ModuleUi> Game::UI;
std::unique_ptr<Sources::Session> Game::Session;
engine::Ref<SceneReferences> Game::References;
std::unique_ptr<Sources::Localization> Game::Localization;
std::unique_ptr<Analytics> Game::Analitics;
std::unique_ptr<Sources::AudioManager> Game::AudioManager;
std::unique_ptr<ApplicationHandler> Game::_handler;

namespace {
// Set when the stored session file could not be read whole: it is copied aside before the first
// save overwrites it, so nothing the player had is lost.
bool g_sessionFileUnreadable = false;
// Set when something is stored there that this run cannot read at all (no permission, a folder):
// it is never written over in this run.
bool g_sessionFileLocked = false;
} // namespace

const Sources::Config& Game::Config() {
    // Loaded on first use and kept until ResetStatics, which also ends the life of the returned
    // reference. A failed load stores nothing, so the next call tries again.
    if (_config) return *_config;
    engine::Resources& resources = engine::World::Current().resources();
    std::shared_ptr<Sources::Config> loaded;
    try {
        loaded = resources.Load<Sources::Config>("Config");
    } catch (const engine::DataError& e) {
        // Rethrown as the same type as a missing resource, so callers have one error to handle.
        throw engine::InvalidOperationError(e.what());
    }
    if (!loaded) throw engine::InvalidOperationError(resources.ResourceFilePath("Config") + ": missing tuning resource");
    _config = std::move(loaded);
    return *_config;
}

// Pauses are not counted and the former scale is not remembered: one Pause(false) ends any number
// of Pause(true) and sets the scale to 1.
void Game::Pause(bool enable) { engine::Time::SetTimeScale(enable ? 0.0f : 1.0f); }

void Game::Quit() { engine::Application::Quit(); }

engine::Routine Game::InitializeSharedServices() {
    AudioManager->Initialize();
    co_await engine::WaitFrame();
}

engine::Routine Game::InitializeInfrastructureServices() { co_await engine::WaitFrame(); }

void Game::Initialize() {
    // The services, each with its plain constructor, in this order.
    InstallUi();
    Session = std::make_unique<Sources::Session>();
    Localization = std::make_unique<Sources::Localization>();
    Analitics = std::make_unique<Analytics>();
    AudioManager = std::make_unique<Sources::AudioManager>();

    // Load writes into the existing Session, so it follows the constructors, and the count is
    // raised only afterwards: a stored 4 becomes 5. The new count reaches the disk with the next
    // Save.
    Load();
    Session->LaunchedCount += 1;
    _handler = std::make_unique<ApplicationHandler>();
    _handler->OnAppFocus().Subscribe(&AppFocus);
    _handler->OnAppQuit().Subscribe(&AppQuit);
    _handler->OnUpdate().Subscribe(&OnUpdate);
}

void Game::InstallUi() {
    UI = std::make_unique<UI::ModuleUi>();
    // One entry per world, however often a UI is installed in it.
    engine::Event<engine::Scene*, engine::LoadSceneMode>& loaded = engine::World::Current().sceneManager().sceneLoaded;
    loaded.Unsubscribe(&SceneLoaded);
    loaded.Subscribe(&SceneLoaded);
}

void Game::SceneLoaded(engine::Scene* scene, engine::LoadSceneMode mode) {
    // The subscription belongs to the world and can outlast UI, which ResetStatics empties.
    if (UI) UI->OnSceneLoaded(scene, mode);
}

void Game::SceneReady() { _handler->Initialize(); }

void Game::OnUpdate() { UI->Tick(); }

void Game::AppFocus(bool focus) {
    if (!focus) Save();
}

void Game::AppQuit() {
    Save();
    // The handler is raising this very event: keep it alive until the raise is over.
    static std::unique_ptr<ApplicationHandler> retired;
    // The static pointer keeps the retired handler after this function returns, while _handler
    // itself is null from here on.
    retired = std::move(_handler);
}

std::string Game::SessionPath() {
    return (std::filesystem::path(engine::Application::DataFolder()) / SESSION_FILE_PATH).string();
}

void Game::Load() {
    std::string path = SessionPath();
    std::optional<std::string> text;
    try {
        text = engine::ReadTextFile(path);
    } catch (const engine::DataError& e) {
        engine::Log::Error("Session file {}; defaults kept, and it is not written over in this run", e.what());
        // Tells Save to leave the path alone, because the defaults now in memory would replace
        // content that was never read.
        g_sessionFileLocked = true;
        return;
    }
    // With no text or an empty one there is nothing to preserve: the defaults stand and no flag is
    // set, so Save may write freely.
    if (!text || text->empty()) return;
    std::string error;
    // Reads into the live session, so a failure partway can leave stored values next to defaults.
    if (!engine::ReadJsonInto(*text, *Session, path, &error)) {
        engine::Log::Error("Session file not read whole, defaults kept for the rest: {}", error);
        g_sessionFileUnreadable = true;
    }
}

void Game::Save() {
    if (!engine::Application::DataFolderWritable() || g_sessionFileLocked) return;  // said once, at start
    std::string path = SessionPath();
    if (!std::filesystem::path(path).has_parent_path()) throw engine::InvalidOperationError("no folder for " + path);
    if (g_sessionFileUnreadable) {
        std::string copy = engine::KeepCorruptCopy(path);
        // The flag stays set when the copy fails, so each later Save tries the copy again before
        // it may write.
        if (copy.empty()) {
            engine::Log::Error("Session file {} could not be copied aside; not overwriting it", path);
            return;
        }
        engine::Log::Warning("Unreadable session file kept as {}", copy);
        // One copy is enough: from here the file on disk is this run's own, and later saves go
        // straight to writing.
        g_sessionFileUnreadable = false;
    }
    std::string error;
    // A failed write is only logged; the session stays in memory and the next Save writes it whole
    // again.
    if (!engine::WriteTextFileAtomic(path, engine::ToCompactJson(*Session), &error)) engine::Log::Error("{}", error);
}

void Game::ResetStatics() {
    _config.reset();
    UI.reset();
    Session.reset();
    References.Reset();
    Localization.reset();
    Analitics.reset();
    AudioManager.reset();
    _handler.reset();
    // The file flags are cleared with the services, or a later Initialize in the same process
    // would start with the previous run's lock.
    g_sessionFileUnreadable = false;
    g_sessionFileLocked = false;
}

} // namespace Sources

// Initialize has to run in the earlier phase, because SceneReady uses the handler it creates
// without testing it.
ENGINE_STARTUP(engine::StartupPhase::BeforeFirstSceneLoad, &Sources::Game::Initialize)
ENGINE_STARTUP(engine::StartupPhase::AfterFirstSceneLoad, &GameKit::Loop::Initialize)
ENGINE_STARTUP(engine::StartupPhase::AfterFirstSceneLoad, &Sources::Game::SceneReady)
