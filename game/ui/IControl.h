#pragma once
// IControl: what the UI module needs from a screen, a window or a background.
#include <functional>

namespace Sources::UI {

/// A parameterless callback; may be empty.
using Callback = std::function<void()>;

class IControl {
public:
    virtual ~IControl() = default;
    /// True when the control's own scene object is active.
    virtual bool IsActive() const = 0;
    /// True while a show or hide animation is running.
    virtual bool IsAnimated() const = 0;
    /// Fits the control's panel into the device's safe area.
    virtual void UpdateSafeArea() = 0;
    /// Shows the control; onComplete (may be empty) runs when it is shown.
    virtual void Show(Callback onComplete) = 0;
    /// Hides the control; onComplete (may be empty) runs when it is hidden.
    virtual void Hide(Callback onComplete) = 0;
    /// Show without a callback.
    void Show() { Show(Callback()); }
    /// Hide without a callback.
    void Hide() { Hide(Callback()); }
};

} // namespace Sources::UI
