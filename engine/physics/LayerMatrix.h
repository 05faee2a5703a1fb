#pragma once
// LayerMatrix: which pairs of object layers collide (all of them unless told otherwise).
// Internal to engine/physics.
#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

class LayerMatrix {
public:
    static constexpr int Count = 32;
    LayerMatrix() { _collides.fill(~0u); }
    /// Throws ArgumentError for a layer outside 0..31.
    void Set(int a, int b, bool collide);
    /// Layers outside 0..31 collide with everything.
    bool Collides(int a, int b) const {
        if (!Valid(a) || !Valid(b)) return true;
        return (_collides[static_cast<size_t>(a)] >> b) & 1u;
    }
    static bool Valid(int layer) { return layer >= 0 && layer < Count; }

private:
    std::array<uint32_t, Count> _collides;
};

} // namespace engine
