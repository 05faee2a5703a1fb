#pragma once
// IAnimator: plays a control's show and hide animations.
//
// onContinue marks the point at which the next step may start (the module shows the next screen
// there); onComplete marks the very end (the control deactivates itself there). Either may be empty.
#include "game/ui/IControl.h"

namespace Sources::UI {

class IAnimator {
public:
    virtual ~IAnimator() = default;
    /// Plays the show animation without callbacks.
    virtual void PlayShow() = 0;
    /// Plays the hide animation without callbacks.
    virtual void PlayHide() = 0;
    /// Plays the show animation and reports its continue point and its end.
    virtual void PlayShow(Callback onContinue, Callback onComplete) = 0;
    /// Plays the hide animation and reports its continue point and its end.
    virtual void PlayHide(Callback onContinue, Callback onComplete) = 0;
};

} // namespace Sources::UI
