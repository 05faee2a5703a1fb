#pragma once
// Localizer: the base of the components that keep a label in the current language. While enabled
// it listens to the translation service's OnLocalize; it localizes at once when enabled, so a
// label shows the current language from its first frame and after every re-enable (a disabled
// label misses changes and catches up when enabled again).
//
// Designer fields: _key (text) the key of the label's translation.
#include <string>

#include "engine/core/Component.h"
#include "engine/data/ReflectionFwd.h"

namespace Sources {

class Localizer : public engine::Component {
public:
    /// Declares _key.
    static void Reflect(engine::Fields<Localizer>& f);

    const std::string& Key() const { return _key; }
    /// Changes the key, and localizes at once when enabled (for labels whose text code chooses).
    void SetKey(std::string key);

    /// Subscribes to the service and localizes.
    void OnEnable() override;
    /// Unsubscribes.
    void OnDisable() override;

protected:
    /// Writes the text for the current language.
    virtual void OnLocalize() = 0;
    /// Localizes now when enabled (after a change of what the label shows).
    void Refresh();

    std::string _key;
};

} // namespace Sources
