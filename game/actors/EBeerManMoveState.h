#pragma once
// EBeerManMoveState: a runner's movement phase inside his group: surging ahead, dropping back, or
// keeping his place.
#include <cstdint>

namespace engine {
template <class E>
struct EnumNames;
}

enum class EBeerManMoveState : int32_t { None = 0, Acceleration = 1, Deceleration = 2 };

inline constexpr const char* kBeerManMoveStateNames[] = {"None", "Acceleration", "Deceleration"};
/// The names data files and the state dump use for the values.
template <>
struct engine::EnumNames<EBeerManMoveState> {
    static inline const char* const* names = kBeerManMoveStateNames;
    static constexpr int count = 3;
};
