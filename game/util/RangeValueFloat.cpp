/*
 * Picks a number between two limits, at random or by a fraction.
 */
#include "game/util/RangeValueFloat.h"

#include <algorithm>

#include "engine/app/Random.h"

namespace Sources {

float RangeValueFloat::GetIntermediateRandomValue() const { return engine::Random::Range(Min, Max); }

// With Min 2 and Max 6, t = 0.25 gives 3 and t = 1.5 gives 6.
float RangeValueFloat::GetLerpValue(float t) const { return Min + (Max - Min) * std::clamp(t, 0.0f, 1.0f); }

} // namespace Sources
