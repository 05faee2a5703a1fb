#pragma once
// RoutineInitializeState: a loading step that runs a given routine.
#include "game/app/ModuleInitialize/InitializeState.h"

namespace Sources::Core::ModuleInitialize {

class RoutineInitializeState : public InitializeState {
public:
    RoutineInitializeState(engine::Routine routine, int loadingWeight)
        : InitializeState(loadingWeight), _routine(std::move(routine)) {}
    /// The routine given to the constructor (the same one every time).
    engine::Routine Routine() override { return _routine; }
    std::string ToString() const override { return _routine.ToString(); }

private:
    engine::Routine _routine;
};

} // namespace Sources::Core::ModuleInitialize
