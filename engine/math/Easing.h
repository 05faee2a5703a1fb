#pragma once
// Robert Penner's easing curves, by name.
#include <array>
#include <iterator>
#include <optional>
#include <string_view>

namespace engine {

/// Easing curves mapping progress t in [0, 1] to an eased value, 0 at t = 0 and 1 at t = 1. Back and
/// Elastic overshoot outside [0, 1] in between.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

/// Every Ease, in declaration order.
inline constexpr std::array<Ease, 31> AllEases = {
    Ease::Linear,
    Ease::InSine, Ease::OutSine, Ease::InOutSine,
    Ease::InQuad, Ease::OutQuad, Ease::InOutQuad,
    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
    Ease::InQuart, Ease::OutQuart, Ease::InOutQuart,
    Ease::InQuint, Ease::OutQuint, Ease::InOutQuint,
    Ease::InExpo, Ease::OutExpo, Ease::InOutExpo,
    Ease::InCirc, Ease::OutCirc, Ease::InOutCirc,
    Ease::InBack, Ease::OutBack, Ease::InOutBack,
    Ease::InElastic, Ease::OutElastic, Ease::InOutElastic,
    Ease::InBounce, Ease::OutBounce, Ease::InOutBounce,
};

/// The enumerator names, in declaration order: what data files write for an Ease.
inline constexpr const char* kEaseNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
static_assert(std::size(kEaseNames) == AllEases.size(), "one name per Ease");

template <class E>
struct EnumNames;
/// Designer fields read and write an Ease by its name ("InOutSine").
template <>
struct EnumNames<Ease> {
    static inline const char* const* names = kEaseNames;
    static constexpr int count = static_cast<int>(std::size(kEaseNames));
};

/// The eased value of progress t (clamped to [0, 1]; NaN counts as 0): exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);
/// The Ease whose enumerator name is exactly `name` (case-sensitive), if any.
std::optional<Ease> EaseFromName(std::string_view name);
/// The enumerator name of `ease` ("InOutSine"); "" for a value outside the enum.
const char* EaseName(Ease ease);

} // namespace engine
