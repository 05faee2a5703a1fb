// TEMPORARY: minimal bodies so the tree links; replaced by the scene loading module.
#include "engine/data/SceneManager.h"

#include "engine/core/World.h"

namespace engine {
struct SceneManager::Pending {};
SceneManager::SceneManager(World& world) : _world(world) {}
SceneManager::~SceneManager() = default;
void SceneManager::SetBuildList(std::vector<std::string> paths) { _buildList = std::move(paths); }
void SceneManager::LoadBuildList() {}
Scene* SceneManager::LoadScene(int, LoadSceneMode) { return nullptr; }
AsyncOperationPtr SceneManager::LoadSceneAsync(int, LoadSceneMode) { return nullptr; }
AsyncOperationPtr SceneManager::UnloadSceneAsync(int) { return nullptr; }
AsyncOperationPtr SceneManager::UnloadSceneAsync(Scene*) { return nullptr; }
Scene* SceneManager::GetActiveScene() const { return _world.activeScene(); }
bool SceneManager::SetActiveScene(Scene* s) { _world.SetActiveScene(s); return true; }
Scene* SceneManager::GetSceneByBuildIndex(int) const { return nullptr; }
int SceneManager::sceneCount() const { return 0; }
void SceneManager::CompletePending() {}
} // namespace engine
