/*
 * Seed fills four words of state, NextU32 steps them, and the other draws are built on NextU32.
 * They share that state, so adding, removing or reordering one draw changes the results of those
 * after it.
 */
#include "engine/state/RandomSource.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
} // namespace

void RandomSource::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = static_cast<uint32_t>(a);
    _s[1] = static_cast<uint32_t>(a >> 32);
    _s[2] = static_cast<uint32_t>(b);
    _s[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomSource::NextU32() {
    uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

int RandomSource::Range(int a, int b) {
    if (a == b) return a;
    // Swapped bounds exclude the lower one: Range(5, 2) has low 3 and span 3, giving 3 to 5. The
    // 64-bit sums hold spans too wide for int.
    int64_t low = a < b ? a : static_cast<int64_t>(b) + 1;
    uint64_t span = static_cast<uint64_t>(a < b ? static_cast<int64_t>(b) - a : static_cast<int64_t>(a) - b);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // For a span of 3, 2^32 leaves remainder 1, so just the top value is redrawn.
    do {
        r = NextU32();
    } while (r >= limit);
    return static_cast<int>(low + static_cast<int64_t>(r % span));
}

float RandomSource::Value() {
    // 24 random bits over 2^24 − 1 steps: 0 and 1 are both reachable.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float a, float b) { return a + (b - a) * Value(); }

Vec3 RandomSource::InsideUnitSphere() {
    for (;;) {
        Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

} // namespace engine
