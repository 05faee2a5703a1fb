/*
 * Watches a graphic every frame and replays a scale animation when it appears or its text changes.
 * PostUpdate compares the graphic with the remembered _shown and _shownText, Play rewinds
 * _elapsed, and Apply turns _elapsed into a scale. Once _elapsed reaches _duration the scale is no
 * longer written.
 */
#include "game/ui/UiPop.h"

#include "engine/app/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace Sources::UI {

namespace {

/// The text a graphic shows, empty for an image.
const std::string& TextOf(const engine::Graphic& graphic) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    const auto* label = dynamic_cast<const engine::Text*>(&graphic);
    return label ? label->text : none;
}

/// True when the graphic is drawn: switched on, on an active object.
bool IsShown(const engine::Graphic& graphic) { return graphic.enabled() && graphic.gameObject()->activeInTree(); }

} // namespace

void UiPop::Reflect(engine::Fields<UiPop>& f) {
    f("_from", &UiPop::_from);
    f("_duration", &UiPop::_duration);
    f("_ease", &UiPop::_ease);
    f("_onText", &UiPop::_onText);
    f("_onShow", &UiPop::_onShow);
    f("_onEnable", &UiPop::_onEnable);
}

void UiPop::OnCreate() {
    _graphic = GetComponent<engine::Graphic>();
    // Counts as finished, so nothing plays until a change or a call to Play.
    _elapsed = _duration;
    if (!_graphic) return;
    _shownText = TextOf(*_graphic);
    _shown = IsShown(*_graphic);
}

void UiPop::Play() {
    _elapsed = 0;
    Apply();
}

void UiPop::OnEnable() {
    // Forgetting the visible state makes the next PostUpdate see an appearance, which pops only if
    // _onShow is set too.
    if (_onEnable) _shown = false;
}

void UiPop::PostUpdate() {
    if (_graphic) {
        const bool shown = IsShown(*_graphic);
        const std::string& text = TextOf(*_graphic);
        const bool appeared = shown && !_shown;
        const bool changed = text != _shownText;
        // Both memories are updated even when no pop follows, so text changed while hidden does
        // not pop later as a text change.
        _shown = shown;
        if (changed) _shownText = text;
        if ((appeared && _onShow) || (changed && shown && _onText)) {
            Play();
            return;
        }
    }
    if (!IsPlaying()) return;
    _elapsed += engine::Time::unscaledDeltaTime();
    Apply();
}

void UiPop::Apply() {
    const float t = _duration > 0 ? std::min(_elapsed / _duration, 1.0f) : 1.0f;
    // With _from 1.35 and _duration 0.25, at 0.125 seconds t is 0.5, OutQuad gives 0.75 and the
    // scale is 1.35 - 0.35 * 0.75 = 1.0875.
    const float scale = _from + (1 - _from) * engine::Evaluate(_ease, t);
    transform()->SetLocalScale(engine::Vec3(scale, scale, 1));
}

} // namespace Sources::UI

ENGINE_COMPONENT(Sources::UI::UiPop, "UiPop")
