#pragma once
// IWindowExit: marks a window that the back action opens when no window is open.
#include "game/ui/IUniqueWindow.h"

namespace Sources::UI {

class IWindowExit : public virtual IUniqueWindow {};

} // namespace Sources::UI
