#pragma once
// EGetAroundState: the side an obstacle asks the runners to step to.
#include <cstdint>

namespace engine {
template <class E>
struct EnumNames;
}

namespace Sources {

enum class EGetAroundState : int32_t { None = 0, Left = 1, Right = 2 };

} // namespace Sources

inline constexpr const char* kGetAroundStateNames[] = {"None", "Left", "Right"};
/// The names data files and the state dump use for the values.
template <>
struct engine::EnumNames<Sources::EGetAroundState> {
    static inline const char* const* names = kGetAroundStateNames;
    static constexpr int count = 3;
};
