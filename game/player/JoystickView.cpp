#include "game/player/JoystickView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/RectTransform.h"

namespace Sources {

using engine::Vec2;
using engine::Vec3;

void JoystickView::Reflect(engine::Fields<JoystickView>& f) {
    f.Required("_joystick", &JoystickView::_joystick);
    f.Required("_body", &JoystickView::_body);
    f("_bodyMin", &JoystickView::_bodyMin);
    f("_bodyMax", &JoystickView::_bodyMax);
    f("_margin", &JoystickView::_margin);
    f("_edge", &JoystickView::_edge);
}

bool JoystickView::BodyArea(const engine::RectTransform& holder, Vec2& least, Vec2& most) const {
    const engine::Camera* camera = engine::Camera::main(gameObject()->world());
    if (!camera) return false;
    least = Vec2(INFINITY);
    most = Vec2(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? _bodyMax.x : _bodyMin.x, (corner & 2) ? _bodyMax.y : _bodyMin.y,
                         (corner & 4) ? _bodyMax.z : _bodyMin.z);
        const Vec3 screen = camera->WorldToScreenPoint(_body->TransformPoint(local));
        if (screen.z <= 0) return false;
        const Vec2 point = holder.ScreenToLocalPoint(Vec2(screen));
        least = glm::min(least, point);
        most = glm::max(most, point);
    }
    least -= Vec2(_margin);
    most += Vec2(_margin);
    return true;
}

void JoystickView::PostUpdate() {
    engine::RectTransform* base = _joystick->background.Get();
    if (!base || !_joystick->IsHeld() || !base->gameObject()->activeSelf()) return;
    const auto* holder = dynamic_cast<const engine::RectTransform*>(base->parent());
    if (!holder) return;
    const Vec2 press = _joystick->BaseCenter();
    Vec2 at = press;
    Vec2 least, most;
    if (BodyArea(*holder, least, most)) {
        const engine::Rect area = base->rect();
        const float radius = std::max(area.width, area.height) / 2;
        const Vec2 nearest = glm::clamp(press, least, most);
        if (glm::distance(nearest, press) < radius) {
            const engine::Rect screen = holder->rect();
            const float lowest = screen.y + screen.height * _edge + radius;
            if (least.y - radius >= lowest)
                at.y = least.y - radius;
            else
                at.x = press.x < (least.x + most.x) / 2 ? least.x - radius : most.x + radius;
        }
    }
    base->anchoredPosition = at - base->AnchorReference();
    base->SyncLayout();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::JoystickView, "JoystickView")
