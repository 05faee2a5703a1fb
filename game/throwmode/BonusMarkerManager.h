#pragma once
// BonusMarkerManager: the trigger group of the bonus markers, which raise the throw mode's bonus
// multiplier; it behaves as every TriggerObjectsManager.
#include "game/throwmode/TriggerObjectsManager.h"

namespace Sources {

class BonusMarkerManager : public TriggerObjectsManager {
public:
    static void Reflect(engine::Fields<BonusMarkerManager>& f) { f.Inherit<TriggerObjectsManager>(); }
};

} // namespace Sources
