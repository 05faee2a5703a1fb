#pragma once
// Safe: a pickup the road generator places on straight tiles. So far only its mark: the road
// generator instantiates it; taking it under a hand comes with the hand triggers.
#include "engine/core/Component.h"

namespace Sources {

class Safe : public engine::Component {};

} // namespace Sources
