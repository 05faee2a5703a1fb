/*
 * Builds one string around the translation for Bind. Only the key is translated; prefix and
 * postfix are added as they stand, the same in each language.
 */
#include "game/localization/LocalizerTextWithPfix.h"

#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

ENGINE_COMPONENT(Sources::LocalizerTextWithPfix, "LocalizerTextWithPfix")

namespace Sources {

void LocalizerTextWithPfix::Reflect(engine::Fields<LocalizerTextWithPfix>& f) {
    f.Inherit<LocalizerText>();
    f("_prefix", &LocalizerTextWithPfix::_prefix);
    f("_postfix", &LocalizerTextWithPfix::_postfix);
}

void LocalizerTextWithPfix::OnLocalize() { Bind(_prefix + Game::Localization->Translate(_key) + _postfix); }

} // namespace Sources
