/*
 * Loads the scene given at construction beside those already loaded, checking once per frame until
 * the load operation reports that it is done.
 */
#include "game/app/ModuleInitialize/SceneLoaderInitializeState.h"

#include "engine/app/World.h"
#include "engine/data/SceneManager.h"

namespace Sources::Core::ModuleInitialize {

engine::Routine SceneLoaderInitializeState::Routine() {
    engine::AsyncOperationPtr load =
        engine::World::Current().sceneManager().LoadSceneAsync(_scene, engine::LoadSceneMode::Additive);
    while (!load->IsDone()) co_await engine::WaitFrame();
}

} // namespace Sources::Core::ModuleInitialize
