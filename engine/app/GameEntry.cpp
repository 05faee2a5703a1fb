#include "engine/app/GameEntry.h"

#include <cstddef>
#include <vector>

namespace engine {

namespace {
// Built on first use: registrations run during static initialisation, in any order of files.
std::vector<StartupFunction>& Functions(StartupPhase phase) {
    static std::vector<StartupFunction> before;
    static std::vector<StartupFunction> after;
    return phase == StartupPhase::BeforeFirstSceneLoad ? before : after;
}
} // namespace

bool RegisterStartup(StartupPhase phase, StartupFunction function) {
    Functions(phase).push_back(function);
    return true;
}

void RunStartup(StartupPhase phase) {
    // By index: a start-up function may register another one, which then runs in this pass.
    const std::vector<StartupFunction>& functions = Functions(phase);
    for (size_t i = 0; i < functions.size(); ++i) functions[i]();
}

} // namespace engine
