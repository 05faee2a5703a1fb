/*
 * Supplies the display name as a string literal, valid for the whole run.
 */
#include "game/GameInfo.h"

namespace Sources {
const char* GameTitle() { return "Bottle Snatch"; }
} // namespace Sources
