/*
 * Places the drawn joystick base once per frame while it is held. PostUpdate starts from the press
 * point, asks BodyArea for the body's box projected into the space of the base's parent, and
 * shifts the base only if the two overlap. All comparisons happen in that parent space, so the
 * press point, the box and the radius can be mixed freely.
 */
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
    // The eight corners go through the same three mappings: each is taken once.
    const glm::mat4 bodyToWorld = _body->localToWorldMatrix();
    const engine::Camera::PointMapping worldToScreen = camera->WorldPointMapping();
    const std::optional<glm::mat3> screenToHolder = holder.ScreenToLocalMatrix();
    least = Vec2(INFINITY);
    most = Vec2(-INFINITY);
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local((corner & 1) ? _bodyMax.x : _bodyMin.x, (corner & 2) ? _bodyMax.y : _bodyMin.y,
                         (corner & 4) ? _bodyMax.z : _bodyMin.z);
        const Vec3 screen = worldToScreen.ToScreen(Vec3(bodyToWorld * engine::Vec4(local, 1)));
        // One corner at or behind the camera has no usable projection, so the whole box is given
        // up and the caller leaves the base at the press point.
        if (screen.z <= 0) return false;
        const Vec2 point = screenToHolder ? Vec2(*screenToHolder * Vec3(Vec2(screen), 1)) : Vec2(0);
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
    const engine::RectTransform* holder = engine::AsRectTransform(base->parent());
    if (!holder) return;
    const Vec2 press = _joystick->BaseCenter();
    Vec2 at = press;
    Vec2 least, most;
    if (BodyArea(*holder, least, most)) {
        const engine::Rect area = base->rect();
        const float radius = std::max(area.width, area.height) / 2;
        // The clamp yields the box point closest to the press. A press inside the box is its own
        // closest point, so the distance is 0 and the base counts as covering the body. The base
        // is treated as a circle with half its longer side as radius.
        const Vec2 nearest = glm::clamp(press, least, most);
        if (glm::distance(nearest, press) < radius) {
            const engine::Rect screen = holder->rect();
            // Lowest centre that keeps the whole circle above the edge strip. With screen.y -960,
            // height 1920, _edge 0.05 and radius 100 this is -960 + 96 + 100 = -764: a box bottom
            // at -600 puts the centre at -700, below the body, while one at -700 would need -800,
            // so the base goes to the side.
            const float lowest = screen.y + screen.height * _edge + radius;
            if (least.y - radius >= lowest)
                at.y = least.y - radius;
            else
                at.x = press.x < (least.x + most.x) / 2 ? least.x - radius : most.x + radius;
        }
    }
    // The position is written even when nothing overlaps, which brings the base back to the press
    // point once the body has moved away.
    base->anchoredPosition = at - base->AnchorReference();
    base->SyncLayout();
}

} // namespace Sources

ENGINE_COMPONENT(Sources::JoystickView, "JoystickView")
