/*
 * Drives level scenes for the end-to-end tests. SetUp builds a world with its own data folder, and
 * Play or PlayScene then loads a scene and runs its first frame. The input helpers queue an event
 * and step one frame, so the game has reacted by the time they return. Tests find scene objects by
 * path through Object, which the header's typed accessors also rely on.
 */
#include "LevelRun.h"

#include <filesystem>

#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "engine/data/SceneManager.h"
#include "game/app/Game.h"
#include "game/app/Launcher.h"
#include "game/platform/OutsideServices.h"
#include "game/ui/ModuleUi.h"
#include "support/PointerInput.h"

namespace level_run {

namespace {
// Runs before the world is built and again after it is gone, so static state is not carried from
// one test to the next.
void Reset() {
    Sources::Game::ResetStatics();
    Sources::Platform::OutsideServices::ResetStatics();
}
} // namespace

// The spline needs at least one node, because the index is the count minus one.
engine::Vec3 Tip(const engine::Spline* hand) { return hand->Node(hand->NodeCount() - 1).position; }

void LevelRun::SetUp() {
    Reset();
    world = std::make_unique<engine::testing::TestWorld>(1.0 / 60.0, 3);
    world->app().contentPath = TEST_CONTENT_DIR;
    world->app().dataFolder = data.Path();
    Sources::Game::UI = std::make_unique<Sources::UI::ModuleUi>();
    world->sceneManager().LoadBuildList();
}

void LevelRun::TearDown() {
    // The world goes first, while the statics that its objects may use are still set.
    world.reset();
    Reset();
}

void LevelRun::Play(int storedLevel) {
    engine::Prefs::SetInt("pref_level", storedLevel);
    // Scenes repeat every 15 levels: stored level 17 picks the scene for 17 % 15 = 2, while the
    // preference keeps 17.
    world->sceneManager().LoadScene(Sources::Launcher::GetSceneIndex(storedLevel % 15));
    world->Frames(1);
}

void LevelRun::UseContentCopy() {
    namespace fs = std::filesystem;
    copy = std::make_unique<engine::testing::TempFolder>();
    for (const auto& entry : fs::directory_iterator(TEST_CONTENT_DIR)) {
        // Only the scenes folder is a real copy. Writing through a link would change the shipped
        // content.
        const fs::path target = fs::path(copy->Path()) / entry.path().filename();
        if (entry.path().filename() == "scenes") fs::copy(entry.path(), target, fs::copy_options::recursive);
        else fs::create_symlink(entry.path(), target);
    }
    world->app().contentPath = copy->Path();
}

void LevelRun::PlayScene(const std::string& contentPath) {
    // Appending leaves the existing scene indices as they were. With 16 scenes in the list, the
    // new one loads as index 16.
    std::vector<std::string> list = world->sceneManager().BuildList();
    list.push_back(contentPath);
    world->sceneManager().SetBuildList(list);
    world->sceneManager().LoadScene(static_cast<int>(list.size()) - 1);
    world->Frames(1);
}

engine::Transform* LevelRun::RightHandModel() const {
    return Object("Player/Rig/RightHand/RightHandPivot/RightHandModel")->transform();
}

void LevelRun::StartReaching() {
    Press();
    Frames(10);
}

void LevelRun::PutAtRightHand(engine::GameObject* object, float below, float aside) {
    const engine::Vec3 right = Hands()->transform()->right();
    object->transform()->SetPosition(RightHandModel()->position() - engine::Vec3(0, below, 0) + aside * right);
}

void LevelRun::Press(float x, float y) {
    engine::testing::QueuePointer(*world, engine::InputEvent::Type::PointerDown, engine::Vec2(x, y));
    world->Frames(1);
}

void LevelRun::Move(float x, float y) {
    engine::testing::QueuePointer(*world, engine::InputEvent::Type::PointerMove, engine::Vec2(x, y));
    world->Frames(1);
}

void LevelRun::Release() {
    engine::testing::QueuePointer(*world, engine::InputEvent::Type::PointerUp);
    world->Frames(1);
}

void LevelRun::Key(engine::KeyCode key) {
    engine::InputEvent event;
    event.type = engine::InputEvent::Type::KeyDown;
    event.key = key;
    world->QueueInput(event);
    world->Frames(1);
    // The release is only queued here, so it waits for the next frame the test runs.
    event.type = engine::InputEvent::Type::KeyUp;
    world->QueueInput(event);
}

// "Player/Rig" is split into the root "Player" and the remainder "Rig". If a root of that name
// lacks the remainder, the search goes on to the next root with the same name.
engine::GameObject* LevelRun::Object(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string rootName = path.substr(0, slash);
    for (engine::GameObject* object : world->LiveObjects()) {
        if (object->transform()->parent() || object->name != rootName || object->IsDestroyed()) continue;
        if (slash == std::string::npos) return object;
        if (engine::Transform* found = object->transform()->Find(path.substr(slash + 1))) return found->gameObject();
    }
    return nullptr;
}

Sources::UI::ScreenGame* LevelRun::Screen() const { return world->FindFirst<Sources::UI::ScreenGame>(true); }

int LevelRun::StoredLevel() const { return engine::Prefs::GetInt("pref_level", -1); }

int LevelRun::LoadedScene() const { return world->sceneManager().GetActiveScene()->buildIndex; }

} // namespace level_run
