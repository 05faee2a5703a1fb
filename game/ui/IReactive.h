#pragma once
// IReactive: a window that answers the back key itself.
namespace Sources::UI {

class IReactive {
public:
    virtual ~IReactive() = default;
    /// Handles the back key; true when the window has closed itself (the module then only takes it
    /// off the window stack).
    virtual bool Back() = 0;
};

} // namespace Sources::UI
