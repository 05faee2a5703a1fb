#pragma once
// SwitchToggles: the sound and music toggles of a window. Each time the window opens they show the
// session's switches; flipping one stores the switch in the session at once, so the audio follows at
// once; a switch changed another way while the window is open (the S and M keys) moves its toggle.
//
// Designer fields: _toggleSound, _toggleMusic (toggles, required).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/data/ReflectionFwd.h"

namespace engine {
class Toggle;
}

namespace Sources::UI {

class SwitchToggles : public engine::Component {
public:
    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<SwitchToggles>& f);

    /// Follows the switches and the toggles from now on.
    void OnCreate() override;
    /// Shows the switches as they are now.
    void OnEnable() override;

private:
    void ShowSwitches();

    engine::Ref<engine::Toggle> _toggleSound;
    engine::Ref<engine::Toggle> _toggleMusic;
};

} // namespace Sources::UI
