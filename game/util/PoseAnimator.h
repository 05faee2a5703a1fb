#pragma once
// PoseAnimator: makes an animator's states visible on a rig of plain meshes. Each pose names a
// state of the animator and a transform of the rig, with an offset from that transform's rest pose
// (a position and Euler angles in degrees) and an optional sway (a sine of the given amplitudes at
// swayFrequency cycles per second). While the animator is in the pose's state its weight rises to
// 1 over blendTime seconds of game time, and falls back to 0 after; the transform's local pose is
// its rest pose plus the weighted offsets and sways of all its poses. Rest poses are taken when the
// component is created. Runs after every Update, so the animator has already switched state. It
// writes its targets' local pose every frame: pose children that nothing else moves.
//
// Designer fields: animator [the one on this object]; phase [0] seconds added to the sway clock (so
// that copies of one rig do not sway in step); poses, each {"state", "target", "position",
// "rotation", "swayPosition", "swayRotation", "swayFrequency", "blendTime" [0.15]}.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"

namespace Sources {

/// One state's offset of one transform.
struct Pose {
    std::string state;
    engine::Ref<engine::Transform> target;
    engine::Vec3 position{0};
    engine::Vec3 rotation{0};
    engine::Vec3 swayPosition{0};
    engine::Vec3 swayRotation{0};
    float swayFrequency = 0;
    float blendTime = 0.15f;

    static void Reflect(engine::Fields<Pose>& f);
};

class PoseAnimator : public engine::Component {
public:
    /// The animator whose states are shown; the one on this object when not set.
    engine::Ref<engine::Animator> animator;
    /// Seconds added to the sway clock.
    float phase = 0;
    std::vector<Pose> poses;

    static void Reflect(engine::Fields<PoseAnimator>& f);

    /// The weight of pose `index` in [0, 1].
    float Weight(size_t index) const { return index < _weights.size() ? _weights[index] : 0.0f; }

    /// Takes the rest pose of every posed transform.
    void OnCreate() override;
    /// Blends the weights by the animator's current state and poses the transforms.
    void PostUpdate() override;

private:
    struct Rest {
        engine::Ref<engine::Transform> target;
        engine::Vec3 position;
        engine::Quat rotation;
        engine::Vec3 offset;  // this frame's summed position offset
        engine::Vec3 angles;  // this frame's summed Euler offset
        // The rotation last written, and the Euler offset it was turned by: a rest that has not
        // turned since (most of a rig between poses) is not worked out again.
        engine::Quat turn{1, 0, 0, 0};
        engine::Vec3 turnedBy{0};
        bool turned = false;
    };

    std::vector<float> _weights;
    std::vector<Rest> _rests;
    std::vector<size_t> _restOf;  // per pose: the index of its target's rest (SIZE_MAX: none)
    std::vector<size_t> _stateAsked;  // per pose: the first pose of its state, whose answer it takes
    std::vector<char> _inState;       // per pose: whether the animator is in its state this frame
    float _time = 0;
};

} // namespace Sources
