#pragma once
// IBackground: a named background control; the module shows one at a time.
#include <string>

#include "game/ui/IControl.h"

namespace Sources::UI {

class IBackground : public virtual IControl {
public:
    /// The background's name, as ShowBackground asks for it.
    virtual std::string Name() const = 0;
};

} // namespace Sources::UI
