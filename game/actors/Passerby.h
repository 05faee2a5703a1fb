#pragma once
// Passerby: a bystander the road generator places on straight tiles. So far only its mark: the
// road generator instantiates it; the walk across the tile comes with the actors.
#include "engine/core/Component.h"

namespace Sources {

class Passerby : public engine::Component {};

} // namespace Sources
