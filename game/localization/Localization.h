#pragma once
// Localization: the translation service. Stand-in until localization is built.
namespace Sources {
class Localization {};
} // namespace Sources
