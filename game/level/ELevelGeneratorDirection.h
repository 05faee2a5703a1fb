#pragma once
// ELevelGeneratorDirection: the heading of a road tile (and of the tile the road generator lays next).
#include <cstdint>

namespace engine {
template <class E>
struct EnumNames;
}

namespace Sources {

enum class ELevelGeneratorDirection : int32_t { Empty = 0, Forward = 1, Left = 2, Right = 3 };

} // namespace Sources

inline constexpr const char* kLevelGeneratorDirectionNames[] = {"Empty", "Forward", "Left", "Right"};
/// The names data files and the state dump use for the values.
template <>
struct engine::EnumNames<Sources::ELevelGeneratorDirection> {
    static inline const char* const* names = kLevelGeneratorDirectionNames;
    static constexpr int count = 4;
};
