#pragma once
// LocalizerTextWithPfix: shows a prefix, the translation of its key, then a postfix ("x " + "Coins"
// + ":"); an empty part adds nothing.
//
// Designer fields: _prefix, _postfix (texts); and LocalizerText's.
#include <string>

#include "game/localization/LocalizerText.h"

namespace Sources {

class LocalizerTextWithPfix : public LocalizerText {
public:
    /// Declares the designer fields listed above.
    static void Reflect(engine::Fields<LocalizerTextWithPfix>& f);

protected:
    void OnLocalize() override;

private:
    std::string _prefix;
    std::string _postfix;
};

} // namespace Sources
