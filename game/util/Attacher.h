#pragma once
// Attacher: moves its object between two parents, a default one and an external one, keeping its
// world pose; going back to the default parent restores the local pose it had when created (when
// _saveStartedRotAndPos is set; otherwise the object keeps its world pose there too).
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"

namespace Sources {

class Attacher : public engine::Component {
public:
    static void Reflect(engine::Fields<Attacher>& f) {
        f("_defaultParent", &Attacher::_defaultParent);
        f("_externalParent", &Attacher::_externalParent);
        f("_saveStartedRotAndPos", &Attacher::_saveStartedRotAndPos);
    }

    /// Stores the starting local pose.
    void OnCreate() override;

    /// Re-parents the object (nullptr or a destroyed parent: to the scene root), keeping its world
    /// position and rotation.
    void AttachTo(engine::Transform* parent);
    /// Back under the default parent, at the stored local pose.
    void AttachToDefaultParent();
    /// Under the external parent.
    void AttachToExternalParent();
    /// Sets the stored local rotation and position (nothing when none was stored).
    void SetRotAndPosToStarted();

private:
    void SaveStartedRotAndPos();

    engine::Ref<engine::Transform> _defaultParent;
    engine::Ref<engine::Transform> _externalParent;
    bool _saveStartedRotAndPos = true;
    engine::Quat _startedRot{1, 0, 0, 0};
    engine::Vec3 _startedPos{0};
    bool _saved = false;
};

} // namespace Sources
