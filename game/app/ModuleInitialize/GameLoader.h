#pragma once
// GameLoader: the loading pipeline. Runs its weighted steps one after another on the frame loop
// and reports the overall progress as a fraction in (0, 1].
#include <memory>
#include <vector>

#include "engine/base/Event.h"
#include "game/app/ModuleInitialize/InitializeState.h"

namespace Sources::Core::ModuleInitialize {

class GameLoader {
public:
    /// Raised after each step with (weight of the steps done) / (total weight).
    static engine::Event<float> EventInitializeProcess;
    /// False from the start of a run until it has finished all steps.
    static bool IsDone() { return _isDone; }

    static void Add(std::unique_ptr<InitializeState> state);
    /// Adds a step that runs routine.
    static void Wait(engine::Routine routine, int weight);
    /// Adds a step that loads a scene additively.
    static void LoadScene(int buildIndex, int weight);
    /// Starts the pipeline's routine on the frame loop.
    static void Run();

    /// Forgets all steps and subscribers (a new run in the same process, tests).
    static void ResetStatics();

private:
    static engine::Routine Process();
    static std::vector<std::unique_ptr<InitializeState>> _states;
    static float _totalWeight;
    static bool _isDone;
};

} // namespace Sources::Core::ModuleInitialize
