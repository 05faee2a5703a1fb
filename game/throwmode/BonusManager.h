#pragma once
// BonusManager: the trigger group of the bonuses; it behaves as every TriggerObjectsManager.
#include "game/throwmode/TriggerObjectsManager.h"

namespace Sources {

class BonusManager : public TriggerObjectsManager {
public:
    static void Reflect(engine::Fields<BonusManager>& f) { f.Inherit<TriggerObjectsManager>(); }
};

} // namespace Sources
