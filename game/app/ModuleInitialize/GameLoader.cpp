/*
 * Collects steps through Add, with Wait and LoadScene as shortcuts for the two kinds of step, and
 * works through them in one routine. For each step Process starts the state's own routine on the
 * frame loop, waits until the state is done and then raises the progress event. Steps stay in the
 * list after a run until ResetStatics clears them.
 */
#include "game/app/ModuleInitialize/GameLoader.h"

#include "engine/base/Log.h"
#include "game/app/Loop.h"
#include "game/app/ModuleInitialize/RoutineInitializeState.h"
#include "game/app/ModuleInitialize/SceneLoaderInitializeState.h"

namespace Sources::Core::ModuleInitialize {

engine::Event<float> GameLoader::EventInitializeProcess;
std::vector<std::unique_ptr<InitializeState>> GameLoader::_states;
float GameLoader::_totalWeight = 0;
bool GameLoader::_isDone = false;

void GameLoader::Add(std::unique_ptr<InitializeState> state) {
    _totalWeight += static_cast<float>(state->Weight());
    _states.push_back(std::move(state));
}

void GameLoader::Wait(engine::Routine routine, int weight) {
    Add(std::make_unique<RoutineInitializeState>(std::move(routine), weight));
}

void GameLoader::LoadScene(int buildIndex, int weight) {
    Add(std::make_unique<SceneLoaderInitializeState>(buildIndex, weight));
}

void GameLoader::Run() { GameKit::Loop::StartRoutine(Process()); }

engine::Routine GameLoader::Process() {
    _isDone = false;
    float accumulated = 0;
    for (size_t i = 0; i < _states.size(); ++i) {
        // Refers to the object behind the unique_ptr, so it stays valid even if Add makes the
        // vector grow while this routine waits.
        InitializeState& state = *_states[i];
        engine::Log::Info("=== Starting load state {} process ===", state.ToString());
        state.Run();
        co_await state.WaitComplete();
        engine::Log::Info("=== Load state completed ===");
        accumulated += static_cast<float>(state.Weight());
        // Steps of weight 1 and 3 report 1 / 4 = 0.25 and then 4 / 4 = 1.
        EventInitializeProcess.Raise(accumulated / _totalWeight);
    }
    _isDone = true;
}

void GameLoader::ResetStatics() {
    EventInitializeProcess.Clear();
    _states.clear();
    _totalWeight = 0;
    _isDone = false;
}

} // namespace Sources::Core::ModuleInitialize
