#pragma once
// IWithoutOverlay: marks a window that is shown and hidden without touching the dimming overlay.
namespace Sources::UI {

class IWithoutOverlay {
public:
    virtual ~IWithoutOverlay() = default;
};

} // namespace Sources::UI
