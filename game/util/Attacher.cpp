/*
 * Moves an object between two parents and can put it back at its remembered local pose.
 */
#include "game/util/Attacher.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void Attacher::OnCreate() { SaveStartedRotAndPos(); }

void Attacher::SaveStartedRotAndPos() {
    if (!_saveStartedRotAndPos) return;
    // Measured against the parent the object has at creation, so it fits the default parent only
    // if the object starts there.
    _startedRot = transform()->localRotation();
    _startedPos = transform()->localPosition();
    _saved = true;
}

void Attacher::AttachTo(engine::Transform* parent) { transform()->SetParent(engine::Exists(parent) ? parent : nullptr, true); }

void Attacher::AttachToDefaultParent() {
    AttachTo(_defaultParent.Get());
    // Must follow the re-parenting, which rewrites the local pose to keep the world pose.
    SetRotAndPosToStarted();
}

void Attacher::AttachToExternalParent() { AttachTo(_externalParent.Get()); }

void Attacher::SetRotAndPosToStarted() {
    if (!_saved) return;
    transform()->SetLocalRotation(_startedRot);
    transform()->SetLocalPosition(_startedPos);
}

} // namespace Sources

ENGINE_COMPONENT(Sources::Attacher, "Attacher")
