/*
 * Turns the animator's states into a weight per pose, sums the weighted offsets per target, then
 * writes each target once. OnCreate builds the tables that PostUpdate reads index for index with
 * poses, so poses must not grow afterwards. Poses may share a state, which is then asked for once
 * a frame, or a target, whose single rest collects all their offsets.
 */
#include "game/util/PoseAnimator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/app/Time.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"

namespace Sources {

void Pose::Reflect(engine::Fields<Pose>& f) {
    f("state", &Pose::state);
    f("target", &Pose::target);
    f("position", &Pose::position);
    f("rotation", &Pose::rotation);
    f("swayPosition", &Pose::swayPosition);
    f("swayRotation", &Pose::swayRotation);
    f("swayFrequency", &Pose::swayFrequency);
    f("blendTime", &Pose::blendTime);
}

void PoseAnimator::Reflect(engine::Fields<PoseAnimator>& f) {
    f("animator", &PoseAnimator::animator);
    f("phase", &PoseAnimator::phase);
    f("poses", &PoseAnimator::poses);
}

void PoseAnimator::OnCreate() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (!animator) engine::Log::Error("PoseAnimator on '{}': no animator to follow; nothing is posed", gameObject()->name);
    _weights.assign(poses.size(), 0.0f);
    _inState.assign(poses.size(), 0);
    _restOf.clear();
    _stateAsked.clear();
    for (size_t i = 0; i < poses.size(); ++i) {
        // For states Idle, Run, Idle this records 0, 1, 0. The search finds at least pose i
        // itself.
        auto first = std::find_if(poses.begin(), poses.end(), [&](const Pose& p) { return p.state == poses[i].state; });
        _stateAsked.push_back(static_cast<size_t>(first - poses.begin()));
        engine::Transform* target = poses[i].target.Get();
        if (!target) {
            engine::Log::Error("PoseAnimator on '{}': poses[{}] has no target; it is skipped", gameObject()->name, i);
            _restOf.push_back(SIZE_MAX);
            continue;
        }
        auto known = std::find_if(_rests.begin(), _rests.end(), [&](const Rest& r) { return r.target.Get() == target; });
        // Taken before the push: for a new target this is the list's size, the index its rest is
        // about to get.
        _restOf.push_back(static_cast<size_t>(known - _rests.begin()));
        if (known == _rests.end())
            _rests.push_back(Rest{target, target->localPosition(), target->localRotation(), engine::Vec3(0), engine::Vec3(0)});
    }
}

void PoseAnimator::PostUpdate() {
    const engine::Animator* states = animator.Get();
    if (!states) return;
    const float dt = engine::Time::deltaTime();
    _time += dt;
    for (Rest& rest : _rests) rest.offset = rest.angles = engine::Vec3(0);
    for (size_t i = 0; i < poses.size(); ++i) {
        const Pose& pose = poses[i];
        // The first pose of a state has the lowest index, so its answer for this frame is already
        // stored when later poses read it.
        _inState[i] = _stateAsked[i] == i ? states->IsInState(pose.state) : _inState[_stateAsked[i]];
        const float goal = _inState[i] ? 1.0f : 0.0f;
        // A 0.03 s frame with blendTime 0.15 gives 0.2, a full blend in about five frames; a
        // blendTime of 0 or less switches at once.
        const float step = pose.blendTime > 0 ? dt / pose.blendTime : 1.0f;
        float& weight = _weights[i];
        weight = goal > weight ? std::min(goal, weight + step) : std::max(goal, weight - step);
        // SIZE_MAX fails the size test, so a pose without a target still has a weight but moves
        // nothing.
        if (weight <= 0 || _restOf[i] >= _rests.size()) continue;
        Rest* rest = &_rests[_restOf[i]];
        const float sway = std::sin(2 * std::numbers::pi_v<float> * pose.swayFrequency * (_time + phase));
        rest->offset += weight * (pose.position + sway * pose.swayPosition);
        rest->angles += weight * (pose.rotation + sway * pose.swayRotation);
    }
    // Rests with zero offsets are written too, which brings a transform fully back once its poses
    // have faded.
    for (Rest& rest : _rests) {
        engine::Transform* target = rest.target.Get();
        if (!target) continue;
        target->SetLocalPosition(rest.position + rest.offset);
        // The same bits (not merely equal values: a turn by -0 and by +0 can differ in a bit).
        if (!rest.turned || std::memcmp(&rest.angles, &rest.turnedBy, sizeof(engine::Vec3)) != 0) {
            // The turned flag forces this on the first pass, since turn starts as the identity and
            // not as the rest rotation.
            rest.turn = rest.rotation * engine::Euler(rest.angles);
            rest.turnedBy = rest.angles;
            rest.turned = true;
        }
        target->SetLocalRotation(rest.turn);
    }
}

} // namespace Sources

ENGINE_COMPONENT(Sources::PoseAnimator, "PoseAnimator")
