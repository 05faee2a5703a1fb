#pragma once
// SceneLoaderInitializeState: a loading step that loads one scene, added to the loaded scenes.
#include "game/app/ModuleInitialize/InitializeState.h"

namespace Sources::Core::ModuleInitialize {

class SceneLoaderInitializeState : public InitializeState {
public:
    SceneLoaderInitializeState(int buildIndex, int loadingWeight) : InitializeState(loadingWeight), _scene(buildIndex) {}
    /// A new routine that loads the scene and ends when the load has completed.
    engine::Routine Routine() override;
    std::string ToString() const override { return "SceneLoaderInitializeState"; }

private:
    int _scene;
};

} // namespace Sources::Core::ModuleInitialize
