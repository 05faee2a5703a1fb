#pragma once
// MoneyTarget: marks the point in the world where the score counter is seen; coins from a thrown
// safe fly there. Found by type.
#include "engine/core/Component.h"

namespace Sources {

class MoneyTarget : public engine::Component {};

} // namespace Sources
