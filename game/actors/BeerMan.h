#pragma once
// BeerMan: a drunk runner in the runners' group. So far only its mark: the road generator shows or
// hides the runners by the level's bottles; running, jumping and falling come with the actors.
#include "engine/core/Component.h"
#include "game/util/ISceneReference.h"

namespace Sources {

class BeerMan : public engine::Component, public ISceneReference {};

} // namespace Sources
