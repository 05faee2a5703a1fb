/*
 * Draws from the current world's single random source, so each draw shifts what later callers get,
 * and reseeding restarts the sequence for them all.
 */
#include "engine/app/Random.h"

#include "engine/app/World.h"

namespace engine {

int Random::Range(int a, int b) { return World::Current().random().Range(a, b); }
float Random::Range(float a, float b) { return World::Current().random().Range(a, b); }
float Random::value() { return World::Current().random().Value(); }
Vec3 Random::insideUnitSphere() { return World::Current().random().InsideUnitSphere(); }
void Random::InitState(uint64_t seed) { World::Current().random().Seed(seed); }

} // namespace engine
