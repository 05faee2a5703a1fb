/*
 * Run starts Process on the frame loop, which awaits the derived class's Routine and then sets the
 * flag WaitComplete polls.
 */
#include "game/app/ModuleInitialize/InitializeState.h"

#include "game/app/Loop.h"

namespace Sources::Core::ModuleInitialize {

void InitializeState::Run() { GameKit::Loop::StartRoutine(Process()); }

engine::Routine InitializeState::WaitComplete() {
    while (!_isDone) co_await engine::WaitFrame();
}

engine::Routine InitializeState::Process() {
    _isDone = false;
    co_await Routine();
    _isDone = true;
}

} // namespace Sources::Core::ModuleInitialize
