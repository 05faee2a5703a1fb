/*
 * Turns elapsed real time into a camera lean and a fading flash. OnEnable restarts the clock and
 * fixes the lean vector, PostUpdate advances the clock, and both end in Apply, which derives its
 * output from _elapsed. OnDisable sets the lean back to zero.
 */
#include "game/feedback/WinBeat.h"

#include <algorithm>

#include "engine/app/Time.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/math/Easing.h"
#include "game/feedback/CameraShake.h"

namespace Sources {

void WinBeat::Reflect(engine::Fields<WinBeat>& f) {
    f.Required("focus", &WinBeat::focus);
    f("push", &WinBeat::push)
     ("duration", &WinBeat::duration)
     ("flash", &WinBeat::flash)
     ("flashOpacity", &WinBeat::flashOpacity)
     ("flashDuration", &WinBeat::flashDuration);
}

void WinBeat::OnEnable() {
    _camera = gameObject()->world().FindFirst<CameraShake>();
    _elapsed = 0;
    _towards = engine::Vec3(0);
    if (_camera) {
        // Measured once, from the camera's own pose: the win has stopped the player.
        const engine::Transform* camera = _camera->transform();
        // Both points must be in one space: localPosition is relative to the camera's parent, so
        // the focus is brought there too. Without a parent, its world position already fits.
        const engine::Vec3 target = camera->parent() ? camera->parent()->InverseTransformPoint(focus->position()) : focus->position();
        _towards = target - camera->localPosition();
    }
    if (flash) flash->gameObject()->SetActive(true);
    Apply();
}

void WinBeat::OnDisable() {
    if (_camera) _camera->Lean(engine::Vec3(0));
}

void WinBeat::PostUpdate() {
    _elapsed += engine::Time::unscaledDeltaTime();
    Apply();
}

void WinBeat::Apply() {
    if (flash) {
        // A duration of zero or less counts as finished, which avoids dividing by zero. With the
        // defaults, 0.07 s elapsed gives a fade of 0.2 and an alpha of 0.7 * 0.8 = 0.56.
        const float fade = flashDuration > 0 ? std::min(_elapsed / flashDuration, 1.0f) : 1.0f;
        flash->color.a = flashOpacity * (1 - fade);
        if (fade >= 1) flash->gameObject()->SetActive(false);
    }
    if (!_camera) return;
    const float t = duration > 0 ? std::min(_elapsed / duration, 1.0f) : 1.0f;
    _camera->Lean(_towards * push * engine::Evaluate(engine::Ease::OutCubic, t));
}

} // namespace Sources

ENGINE_COMPONENT(Sources::WinBeat, "WinBeat")
