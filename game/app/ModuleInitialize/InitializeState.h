#pragma once
// InitializeState: one weighted step of the loading pipeline; its share of the progress bar is its
// weight.
#include <string>

#include "engine/core/Routine.h"

namespace Sources::Core::ModuleInitialize {

class InitializeState {
public:
    explicit InitializeState(int loadingWeight) : _weight(loadingWeight) {}
    virtual ~InitializeState() = default;

    /// Whether the step's routine has run to its end.
    bool IsDone() const { return _isDone; }
    /// The step's share of the progress.
    int Weight() const { return _weight; }
    /// Starts the step's own process routine on the frame loop.
    void Run();
    /// A routine that ends as soon as the step is done: checks at once, then once per frame.
    engine::Routine WaitComplete();
    /// The step's routine.
    virtual engine::Routine Routine() = 0;
    /// Names the step in the log.
    virtual std::string ToString() const = 0;

protected:
    void SetIsDone(bool done) { _isDone = done; }

private:
    engine::Routine Process();
    bool _isDone = false;
    int _weight;
};

} // namespace Sources::Core::ModuleInitialize
