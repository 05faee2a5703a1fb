#pragma once
// IScreen: marks a screen (the module keeps a history stack of them).
#include "game/ui/IControl.h"

namespace Sources::UI {

class IScreen : public virtual IControl {};

} // namespace Sources::UI
