/*
 * Passes the key and the stored values to the service's formatting Translate and shows the result
 * through Bind.
 */
#include "game/localization/LocalizerTextWithFormat.h"

#include "engine/data/ComponentRegistry.h"
#include "game/app/Game.h"

ENGINE_COMPONENT(Sources::LocalizerTextWithFormat, "LocalizerTextWithFormat")

namespace Sources {

void LocalizerTextWithFormat::Reflect(engine::Fields<LocalizerTextWithFormat>& f) {
    f.Inherit<LocalizerText>();
    f("_values", &LocalizerTextWithFormat::_values);
}

// On a disabled label the values are only stored; enabling it shows them.
void LocalizerTextWithFormat::SetValues(std::vector<std::string> values) {
    _values = std::move(values);
    Refresh();
}

void LocalizerTextWithFormat::OnLocalize() { Bind(Game::Localization->Translate(_key, _values)); }

} // namespace Sources
