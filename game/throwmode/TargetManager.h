#pragma once
// TargetManager: the trigger group of the targets; it behaves as every TriggerObjectsManager.
#include "game/throwmode/TriggerObjectsManager.h"

namespace Sources {

class TargetManager : public TriggerObjectsManager {
public:
    static void Reflect(engine::Fields<TargetManager>& f) { f.Inherit<TriggerObjectsManager>(); }
};

} // namespace Sources
