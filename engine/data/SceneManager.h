#pragma once
// SceneManager: the build list (scene number → scene file) and scene loading and unloading.
//
// Asynchronous loads and unloads complete at the scene-load step of a later frame (never within
// the call); their AsyncOperation becomes done then and sceneLoaded is raised after the new objects'
// OnCreate / OnEnable and before their Start. A Single load replaces every loaded scene (objects
// marked to survive scene loads stay; sceneUnloaded is raised for each scene replaced); an
// Additive load adds to them. A scene file that fails to load leaves the world as it was: the error
// (naming the file and the path inside it) is logged, sceneLoadFailed is raised with it, and the
// operation never completes.
//
// Going live: the new scene is added (and, for Single, made active), then its roots go live one
// by one in file order, OnCreate / OnEnable running in tree order within each.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class ObjectWorld;
class Resources;
class Scene;

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    /// Loads into world, scene files and templates through resources.
    SceneManager(ObjectWorld& world, Resources& resources);
    ~SceneManager();

    /// Sets the build list: content paths of scene files by scene number ("scenes/Boot").
    void SetBuildList(std::vector<std::string> scenePaths);
    /// Reads the build list from <content>/build.json: {"scenes": ["scenes/Boot", ...]}.
    /// Throws DataError naming the file when it is missing or malformed.
    void LoadBuildList();
    const std::vector<std::string>& BuildList() const { return _buildList; }

    /// Loads a scene of the build list at once (the runner's first scene). Throws DataError.
    Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts loading a scene of the build list; completes on a later frame.
    AsyncOperationPtr LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    /// Starts unloading a loaded scene; completes on a later frame. Nothing to unload: nullptr.
    AsyncOperationPtr UnloadSceneAsync(int buildIndex);
    AsyncOperationPtr UnloadSceneAsync(Scene* scene);

    Scene* GetActiveScene() const;
    /// Makes a loaded scene the active one (where new objects go). False when not loaded.
    bool SetActiveScene(Scene* scene);
    /// The loaded scene with this build index, or nullptr.
    Scene* GetSceneByBuildIndex(int buildIndex) const;
    int sceneCount() const;

    /// Raised when a scene has loaded: the scene and how it was loaded.
    Event<Scene*, LoadSceneMode> sceneLoaded;
    /// Raised when a scene has been unloaded (its name).
    Event<const std::string&> sceneUnloaded;
    /// Raised when a load cannot complete, with its error (already logged).
    Event<const std::string&> sceneLoadFailed;

    /// The scene-load step of the frame: finishes the loads and unloads that are due.
    void CompletePending();

private:
    struct Pending;
    /// Builds the scene file, then (only on success) replaces or adds to the loaded scenes, takes
    /// the objects live, completes op (when given) and raises sceneLoaded. Throws DataError.
    Scene* Build(int buildIndex, LoadSceneMode mode, AsyncOperation* op);
    /// Removes a loaded scene (its objects are destroyed at the end of the frame) and settles the
    /// unloads waiting for it; returns its name.
    std::string Remove(Scene* scene);
    bool IsLoaded(const Scene* scene) const;
    bool InBuildList(int buildIndex) const;
    /// "scene N is not in the build list (K scenes)".
    std::string NotInBuildList(int buildIndex) const;
    std::string BuildListFile() const;
    ObjectWorld& _world;
    Resources& _resources;
    std::vector<std::string> _buildList;
    std::vector<std::unique_ptr<Pending>> _pending;
};

} // namespace engine
