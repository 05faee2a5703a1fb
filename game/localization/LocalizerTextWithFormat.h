#pragma once
// LocalizerTextWithFormat: shows the translation of its key used as a format ("{0} coins"), with
// its values as the arguments.
//
// Designer fields: _values (list of texts); and LocalizerText's.
#include <string>
#include <vector>

#include "game/localization/LocalizerText.h"

namespace Sources {

class LocalizerTextWithFormat : public LocalizerText {
public:
    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<LocalizerTextWithFormat>& f);

    /// Changes the values, and localizes at once when enabled.
    void SetValues(std::vector<std::string> values);

protected:
    void OnLocalize() override;

private:
    std::vector<std::string> _values;
};

} // namespace Sources
