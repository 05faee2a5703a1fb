#pragma once
// AsyncOperation: the handle of work that completes on a later frame (scene loads and unloads).
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Event.h"

namespace engine {

class AsyncOperation {
public:
    /// True once the work has completed.
    bool IsDone() const { return _done; }
    /// The failure text when the work cannot complete (the operation then never becomes done).
    const std::string& Error() const { return _error; }
    /// Raised once, when the operation completes.
    Event<AsyncOperation&> completed;

    void Complete() {
        if (_done) return;
        _done = true;
        completed.Raise(*this);
    }
    void Fail(std::string error) { _error = std::move(error); }

private:
    bool _done = false;
    std::string _error;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

} // namespace engine
