/*
 * Keeps the collision table symmetric by writing both rows, and checks both layers first, so a
 * throw leaves the table unchanged.
 */
#include "engine/physics/LayerMatrix.h"

#include <string>

#include "engine/base/Errors.h"

namespace engine {

void LayerMatrix::Set(int a, int b, bool collide) {
    for (int layer : {a, b})
        if (!Valid(layer)) throw ArgumentError("layer " + std::to_string(layer) + " is outside 0.." + std::to_string(Count - 1));
    // Set(3, 5, false) clears bit 5 in row 3, then bit 3 in row 5.
    auto set = [&](int row, int column) {
        uint32_t bit = 1u << column;
        uint32_t& mask = _collides[static_cast<size_t>(row)];
        mask = collide ? (mask | bit) : (mask & ~bit);
    };
    set(a, b);
    set(b, a);
}

} // namespace engine
