/*
 * Builds the console's status line in two steps: _nameKey is translated first, and the result
 * becomes an argument for the translation of _key.
 */
#include "game/localization/ConsoleLanguageLine.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/DebugConsole.h"
#include "game/app/Game.h"

ENGINE_COMPONENT(Sources::ConsoleLanguageLine, "ConsoleLanguageLine")

namespace Sources {

void ConsoleLanguageLine::Reflect(engine::Fields<ConsoleLanguageLine>& f) {
    f.Inherit<Localizer>();
    f("_nameKey", &ConsoleLanguageLine::_nameKey);
}

void ConsoleLanguageLine::OnLocalize() {
    auto* console = GetComponent<engine::DebugConsole>();
    const std::shared_ptr<DataTranslation>& current = Game::Localization->Translation();
    // Without a console on this object or a current translation, the old line stays.
    if (!console || !current) return;
    console->statusLine = Game::Localization->Translate(_key, {Game::Localization->Translate(_nameKey), LanguageName(current->Language())});
}

} // namespace Sources
