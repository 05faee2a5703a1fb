/*
 * Draws a random whole number: Min 1 and Max 4 give 1, 2 or 3.
 */
#include "game/util/RangeValueInt.h"

#include "engine/app/Random.h"

namespace Sources {

int RangeValueInt::GetIntermediateRandomValue() const { return engine::Random::Range(Min, Max); }

} // namespace Sources
