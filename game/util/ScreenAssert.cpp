/*
 * Compares the current screen size with the stored pair, so the first non-zero size counts as a
 * change.
 */
#include "game/util/ScreenAssert.h"

#include "engine/app/Application.h"

namespace Sources {

bool ScreenAssert::IsChangeAndUpdate() {
    int width = engine::Screen::width();
    int height = engine::Screen::height();
    if (Is(width, height)) return false;
    Set(width, height);
    return true;
}

} // namespace Sources
