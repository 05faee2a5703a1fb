/*
 * Pushes the current language into the debug console on the same object. OnLocalize fetches the
 * console and the translation, then overwrites the status line and the labels together, so they do
 * not mix languages.
 */
#include "game/localization/ConsoleLocalizer.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/DebugConsole.h"
#include "game/app/Game.h"

ENGINE_COMPONENT(Sources::ConsoleLocalizer, "ConsoleLocalizer")

namespace Sources {

void ConsoleLocalizer::Reflect(engine::Fields<ConsoleLocalizer>& f) {
    // Brings in the base class's fields, among them _key, which OnLocalize uses as the status
    // line's format.
    f.Inherit<Localizer>();
    f("_nameKey", &ConsoleLocalizer::_nameKey);
    f("_titleKey", &ConsoleLocalizer::_titleKey);
    f("_infoKey", &ConsoleLocalizer::_infoKey);
    f("_warningKey", &ConsoleLocalizer::_warningKey);
    f("_errorKey", &ConsoleLocalizer::_errorKey);
    f("_clearKey", &ConsoleLocalizer::_clearKey);
    f("_filterKey", &ConsoleLocalizer::_filterKey);
}

void ConsoleLocalizer::OnLocalize() {
    auto* console = GetComponent<engine::DebugConsole>();
    const std::shared_ptr<DataTranslation>& current = Game::Localization->Translation();
    // Both are dereferenced below; if either is absent, the console keeps its previous texts.
    if (!console || !current) return;
    Localization& localization = *Game::Localization;
    // The argument order matters to the format text: the translated name comes first, the language
    // name second.
    console->statusLine = localization.Translate(_key, {localization.Translate(_nameKey), LanguageName(current->Language())});
    console->labels.title = localization.Translate(_titleKey);
    console->labels.info = localization.Translate(_infoKey);
    console->labels.warning = localization.Translate(_warningKey);
    console->labels.error = localization.Translate(_errorKey);
    console->labels.clear = localization.Translate(_clearKey);
    console->labels.filter = localization.Translate(_filterKey);
}

} // namespace Sources
