#pragma once
// Analytics: the analytics event builder. Stand-in until analytics is built.
namespace Sources {
class Analytics {};
} // namespace Sources
