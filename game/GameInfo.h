#pragma once
// What the game calls itself; the executable shows it in --help and the window title.
namespace Sources {
/// The game's display name.
const char* GameTitle();
} // namespace Sources
