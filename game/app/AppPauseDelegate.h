#pragma once
// AppPauseDelegate: the application is being paused (pause true) or resumes (false); offlineTime is
// the span measured on the local wall clock (see HostHandlerBehaviour).
#include <chrono>
#include <functional>

namespace Sources {

using TimeSpan = std::chrono::system_clock::duration;
using AppPauseDelegate = std::function<void(bool pause, TimeSpan offlineTime)>;

} // namespace Sources
