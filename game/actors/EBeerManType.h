#pragma once
// EBeerManType: a runner's lane in the runners' group.
#include <cstdint>

namespace engine {
template <class E>
struct EnumNames;
}

namespace Sources {

enum class EBeerManType : int32_t { Center = 0, Right = 1, Left = 2 };

} // namespace Sources

inline constexpr const char* kBeerManTypeNames[] = {"Center", "Right", "Left"};
/// The names data files and the state dump use for the values.
template <>
struct engine::EnumNames<Sources::EBeerManType> {
    static inline const char* const* names = kBeerManTypeNames;
    static constexpr int count = 3;
};
