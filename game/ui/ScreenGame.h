#pragma once
// ScreenGame: the in-game screen. Stand-in type until the game screens are built.
namespace Sources::UI {
class ScreenGame {};
} // namespace Sources::UI
