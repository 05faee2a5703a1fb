/*
 * Turns scene numbers into live scenes. A number is checked against the build list, its content
 * path becomes a file, and a SceneLoader builds and resolves that whole file before the world is
 * touched. LoadScene does this at once, while the async calls only queue a Pending entry that
 * CompletePending works off on a later frame. Both kinds of load end in Build, and scenes are
 * taken out through Remove, which also detaches queued unloads from the scene that goes.
 */
#include "engine/data/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/ObjectWorld.h"
#include "engine/base/Log.h"
#include "engine/data/JsonFile.h"
#include "engine/data/LoadHelpers.h"
#include "engine/data/RecordContext.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneLoader.h"

namespace engine {

namespace {
/// build.json: the content paths of the scene files by scene number.
struct BuildListFileRecord {
    std::vector<std::string> scenes;
    static void Reflect(Fields<BuildListFileRecord>& f) { f("scenes", &BuildListFileRecord::scenes); }
    // The nested scopes put the index into the error path, so a bad third entry is reported at
    // scenes[2].
    void Check(LoadContext& ctx) const {
        PathScope member(ctx, "scenes");
        for (size_t i = 0; i < scenes.size(); ++i) {
            PathScope entry(ctx, "[" + std::to_string(i) + "]");
            CheckContentPath(scenes[i], ctx);
        }
    }
};
} // namespace

/// A load or unload waiting for the scene-load step.
struct SceneManager::Pending {
    bool unload = false;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene* scene = nullptr;  // the scene to unload; cleared when it goes some other way
    AsyncOperationPtr op;
    int frame = 0;           // the frame it was asked in; it completes on a later one
    bool finished = false;
};

SceneManager::SceneManager(ObjectWorld& world, Resources& resources) : _world(world), _resources(resources) {}

SceneManager::~SceneManager() = default;

void SceneManager::SetBuildList(std::vector<std::string> scenePaths) { _buildList = std::move(scenePaths); }

std::string SceneManager::BuildListFile() const {
    return (std::filesystem::path(_world.app().contentPath) / "build.json").string();
}

void SceneManager::LoadBuildList() {
    std::string file = BuildListFile();
    std::optional<Json> json = ReadJsonFile(file);
    if (!json) throw DataError(file, "", "missing build list");
    // Catches only an object without the key; JSON of another shape, such as a bare array, goes on
    // to ReadRecord.
    if (json->is_object() && !json->contains("scenes")) throw DataError(file, "scenes", "missing");
    BuildListFileRecord record;
    RecordContext ctx(file, nullptr);
    ReadRecord(*json, record, ctx);
    // Assigned last, so when anything above throws, the previous build list stays in force.
    _buildList = std::move(record.scenes);
}

// With three scenes, 0 to 2 pass. Without the first test -1 would pass too and index the vector
// out of range.
bool SceneManager::InBuildList(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < static_cast<int>(_buildList.size());
}

std::string SceneManager::NotInBuildList(int buildIndex) const {
    return "scene " + std::to_string(buildIndex) + " is not in the build list (" + std::to_string(_buildList.size()) + " scenes)";
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    if (!InBuildList(buildIndex)) throw DataError(BuildListFile(), "", NotInBuildList(buildIndex));
    return Build(buildIndex, mode, nullptr);
}

// A number outside the list fails within the call: the operation comes back already failed, and
// sceneLoadFailed is raised before the caller holds it. A good number is only queued, so errors in
// the scene file itself surface later, in CompletePending.
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!InBuildList(buildIndex)) {
        std::string error = "LoadSceneAsync: " + NotInBuildList(buildIndex);
        Log::Error("{}", error);
        op->Fail(error);
        sceneLoadFailed.Raise(error);
        return op;
    }
    auto pending = std::make_unique<Pending>();
    pending->buildIndex = buildIndex;
    pending->mode = mode;
    pending->op = op;
    pending->frame = _world.time().frameCount;
    _pending.push_back(std::move(pending));
    return op;
}

// An index that no loaded scene has becomes nullptr here, which the overload below answers with
// nullptr.
AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) { return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex)); }

AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene* scene) {
    if (!IsLoaded(scene)) return nullptr;
    auto pending = std::make_unique<Pending>();
    pending->unload = true;
    pending->scene = scene;
    pending->op = std::make_shared<AsyncOperation>();
    pending->frame = _world.time().frameCount;
    AsyncOperationPtr op = pending->op;
    _pending.push_back(std::move(pending));
    return op;
}

// Works through the due entries in the order they were asked for. An entry stamped in frame 10 is
// due from frame 11 on.
void SceneManager::CompletePending() {
    int frame = _world.time().frameCount;
    // The raw pointers stay valid while callbacks add entries: growing _pending moves the
    // unique_ptrs, not the Pending objects, and erasing waits until the loop is over.
    std::vector<Pending*> due;  // callbacks below may ask for more: that waits for a later frame
    for (const auto& p : _pending)
        if (p->frame < frame) due.push_back(p.get());
    for (Pending* p : due) {
        // Set before the work, so a load that fails is dropped as well instead of being tried
        // again next frame.
        p->finished = true;
        if (p->unload) {
            // A scene that went some other way (a Single load, an earlier unload) is already unloaded.
            bool removed = p->scene != nullptr;
            // Remove clears p->scene, since this entry waits for that very scene, so removed must
            // be worked out beforehand. Of two unloads queued for one scene both complete, but
            // only the first raises sceneUnloaded.
            std::string name = removed ? Remove(p->scene) : std::string();
            p->op->Complete();
            if (removed) sceneUnloaded.Raise(name);
            continue;
        }
        try {
            Build(p->buildIndex, p->mode, p->op.get());
        } catch (const DataError& e) {
            Log::Error("{}", e.what());
            p->op->Fail(e.what());
            sceneLoadFailed.Raise(e.what());
        }
    }
    std::erase_if(_pending, [](const std::unique_ptr<Pending>& p) { return p->finished; });
}

Scene* SceneManager::Build(int buildIndex, LoadSceneMode mode, AsyncOperation* op) {
    // A copy rather than a reference, because a sceneUnloaded handler may call SetBuildList before
    // the path is last used below.
    const std::string contentPath = _buildList[static_cast<size_t>(buildIndex)];
    std::string file = _resources.FilePath(contentPath);
    std::optional<Json> json = ReadJsonFile(file);
    if (!json) throw DataError(file, "", "missing scene file");
    SceneLoader loader(_world, _resources, file);
    // The last part of the content path is the fallback name: "scenes/Boot" gives "Boot".
    std::string name = loader.BuildScene(*json, std::filesystem::path(contentPath).filename().string());
    loader.ResolveReferences();
    // Up to this call the loader owns the objects and frees them if a DataError unwinds, so the
    // steps that read and check the file belong before it.
    std::vector<GameObject*> roots = loader.Release();

    // The file is sound: from here on the world changes. All roots are linked before any wakes.
    if (mode == LoadSceneMode::Single) {
        // The pointers are copied first because Remove takes scenes out of the list that would
        // otherwise be walked.
        std::vector<Scene*> replaced;
        for (const auto& scene : _world.scenes()) replaced.push_back(scene.get());
        for (Scene* scene : replaced) sceneUnloaded.Raise(Remove(scene));
    }
    Scene* scene = _world.AddScene(name, buildIndex, contentPath);
    if (mode == LoadSceneMode::Single) _world.SetActiveScene(scene);
    _world.GoLive(roots, scene);
    if (op) op->Complete();
    sceneLoaded.Raise(scene, mode);
    return scene;
}

// The name is copied before RemoveScene, after which scene is not touched again. Queued unloads of
// the scene are cleared so that CompletePending does not remove it a second time through an old
// pointer.
std::string SceneManager::Remove(Scene* scene) {
    std::string name = scene->name;
    for (const auto& p : _pending)
        if (p->unload && p->scene == scene) p->scene = nullptr;
    _world.RemoveScene(scene);
    return name;
}

Scene* SceneManager::GetActiveScene() const { return _world.activeScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!IsLoaded(scene)) return false;
    _world.SetActiveScene(scene);
    return true;
}

// When one scene file is loaded more than once, the first match in the world's order is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
    for (const auto& scene : _world.scenes())
        if (scene->buildIndex == buildIndex) return scene.get();
    return nullptr;
}

int SceneManager::sceneCount() const { return static_cast<int>(_world.scenes().size()); }

// Compares addresses without dereferencing scene, so null simply gives false.
bool SceneManager::IsLoaded(const Scene* scene) const {
    return scene && std::any_of(_world.scenes().begin(), _world.scenes().end(), [&](const auto& s) { return s.get() == scene; });
}

} // namespace engine
