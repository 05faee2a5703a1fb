/*
 * Moves its object along its local position one step per Update, between the limits −border and
 * border. The flag _moveToRight picks the leg, and with it the sign of the step and the limit that
 * is tested, so each turn changes flag and yaw together.
 */
#include "game/actors/Passerby.h"

#include "engine/anim/Animator.h"
#include "engine/app/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void Passerby::Reflect(engine::Fields<Passerby>& f) {
    f("border", &Passerby::border)
     ("speed", &Passerby::speed)
     ("_moveToRight", &Passerby::_moveToRight)
     ("_isDead", &Passerby::_isDead);
}

void Passerby::OnCreate() { _moveToRight = true; }

void Passerby::Start() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Running", true);
}

void Passerby::Update() {
    if (_isDead) return;
    engine::Transform* t = transform();
    const float step = speed * engine::Time::deltaTime();
    // The right axis taken as a vector of his own local space: the move follows the way he faces.
    const engine::Vec3 right = t->right();
    const engine::Vec3 turned = t->localRotation() * right;
    engine::Vec3 p = t->localPosition();
    if (_moveToRight) {
        p -= turned * step;
        // Tested after the step, so a long frame can overshoot; setting x below discards the
        // excess.
        if (p.x <= -border) {
            engine::Vec3 e = t->localEulerAngles();
            t->SetLocalEulerAngles(engine::Vec3(e.x, 90, e.z));
            // With border 12 the way back begins at −11.75, a quarter unit inside the limit.
            p.x = 0.25f - border;
            _moveToRight = false;
        }
    } else {
        p += turned * step;
        if (p.x >= border) {
            engine::Vec3 e = t->localEulerAngles();
            t->SetLocalEulerAngles(engine::Vec3(e.x, 270, e.z));
            p.x = border - 0.25f;
            _moveToRight = true;
        }
    }
    t->SetLocalPosition(p);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Passerby, "Passerby")
