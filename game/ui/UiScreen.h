#pragma once
// UiScreen: a screen of the UI module. When enabled it shows its background (an empty name hides
// the current one).
//
// Designer fields (defaults in brackets): _showBackgroundOnEnable [true]; _background [""] the name
// of the background shown with this screen.
#include <string>

#include "game/ui/IScreen.h"
#include "game/ui/UiControl.h"

namespace Sources::UI {

class UiScreen : public UiControl, public virtual IScreen {
public:
    /// Declares the designer fields listed above (after UiControl's).
    static void Reflect(engine::Fields<UiScreen>& f);

    /// Shows the screen's background when _showBackgroundOnEnable is set.
    void OnEnable() override;

protected:
    /// Asks the UI module for this screen's background.
    void ShowBackground();

    bool _showBackgroundOnEnable = true;
    std::string _background;
};

} // namespace Sources::UI
