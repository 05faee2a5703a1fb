#pragma once
// IWindow: marks a window (opened over the screens, on the window stack).
#include "game/ui/IControl.h"

namespace Sources::UI {

class IWindow : public virtual IControl {};

} // namespace Sources::UI
