#pragma once
// ButtonSound: plays a sound when the button on its object is clicked, or the toggle on its object
// changes (whatever its new value).
//
// Designer field: _soundName ["click"].
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class ButtonSound : public engine::Component {
public:
    /// Declares the designer field listed above.
    static void Reflect(engine::Fields<ButtonSound>& f);

    /// Subscribes to the button's clicks and the toggle's changes.
    void Start() override;

private:
    void Play();

    std::string _soundName = "click";
};

} // namespace Sources
