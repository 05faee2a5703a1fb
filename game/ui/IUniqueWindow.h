#pragma once
// IUniqueWindow: marks a window type whose one instance is reused even while open and enters the window stack only once.
#include "game/ui/IWindow.h"

namespace Sources::UI {

class IUniqueWindow : public virtual IWindow {};

} // namespace Sources::UI
