#pragma once
// ScreenAssert: notices when the screen size in pixels changes (0 × 0 before the first look).
#include "game/util/SizeAssert.h"

namespace Sources {

class ScreenAssert : public SizeAssert<int> {
public:
    /// Reads the screen size in pixels; false when it equals the stored one, otherwise stores it
    /// and answers true.
    bool IsChangeAndUpdate();
};

} // namespace Sources
