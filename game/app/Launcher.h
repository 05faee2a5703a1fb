#pragma once
// Launcher: the boot scene's component. It fills the loading pipeline with three weighted steps,
// drives the progress bar, and finally loads the level scene chosen by the stored level, shows the
// in-game screen, makes the level scene active and unloads the boot scene.
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"

namespace Sources {

class Launcher : public engine::Component {
public:
    void Start() override;
    /// Shows loading progress (0..1) on the progress bar, when there is one.
    void GameLoaderOnEventInitializeProcess(float process);
    /// Instantiates the debug console template (the resource "DebugConsole").
    static void StartDebug();
    /// The level scene number of a cycle position: 0-4 → 1, 5-9 → 2, 10-14 → 3, otherwise 0.
    static int GetSceneIndex(int levelIndex);

    static void Reflect(engine::Fields<Launcher>& f) { f("_progressImage", &Launcher::_progressImage); }

private:
    static engine::Routine Launch(bool runInBackground);
    engine::Ref<engine::Image> _progressImage;
};

} // namespace Sources
