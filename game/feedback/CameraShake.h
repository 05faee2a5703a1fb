#pragma once
// CameraShake: the short shake of the view on hits and breaks. Shake(strength) adds to the trauma
// (at most 1), which falls back to 0 at 1 / duration per second of real time, so a full shake lasts
// `duration` seconds and a shake also settles while the game is paused. While there is trauma, each
// frame after every Update the object is moved by an offset on top of its local pose: a sideways and
// upwards jolt of up to `amplitude` units and a roll of up to `angle` degrees, both scaled by the
// square of the trauma (small knocks stay small), from sines of three unrelated rates around
// `frequency` cycles per second (no random draws: a shaken run plays as an unshaken one). The offset
// is taken back after the frame is drawn, so whatever places the object (its parent, a camera
// mover) always reads and sets the unshaken pose; a pose set after the offset is left as it was set.
// A lean (Lean) moves the drawn view the same way by a steady offset on top of the shake, for as long
// as it is set: the view can move in on something while nothing that reads the camera's place
// (coins flying to a point in front of it) sees it move.
//
// Designer fields: amplitude [0.6] units; angle [2.5] degrees; frequency [16] cycles per second;
// duration [0.4] seconds. Declared method: "Shake" (a full shake; ShakeTrigger asks for less).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/ReflectionFwd.h"
#include "engine/math/Math.h"

namespace Sources {

class CameraShake : public engine::Component {
public:
    float amplitude = 0.6f;
    float angle = 2.5f;
    float frequency = 16;
    float duration = 0.4f;

    static void Reflect(engine::Fields<CameraShake>& f);

    /// The shake of a hit of this strength (0 to 1) on top of what is still shaking.
    void Shake(float strength);
    /// A full shake.
    void ShakeFully() { Shake(1); }
    /// Moves the drawn view by this offset in the object's parent space from now on; zero ends it.
    void Lean(engine::Vec3 offset) { _lean = offset; }
    /// The lean as a world offset: how far it moves the drawn view and what hangs below the camera.
    engine::Vec3 WorldLean() const;
    /// What is left of the shakes so far, 0 to 1.
    float Trauma() const { return _trauma; }
    /// The offset of this frame's shaken pose from the unshaken one (zero when still).
    engine::Vec3 Offset() const { return _offset; }

    /// Starts taking the offset back after every drawn frame.
    void OnEnable() override;
    /// Takes back an offset still applied.
    void OnDisable() override;
    /// Lets the trauma fall and applies this frame's offset.
    void PostUpdate() override;

private:
    engine::Routine SettleAfterEachFrame();
    void Settle();

    engine::Routine _settling;
    float _trauma = 0;
    float _clock = 0;
    engine::Vec3 _offset{0};
    engine::Vec3 _lean{0};
    bool _applied = false;
    engine::Vec3 _restPosition{0};
    engine::Quat _restRotation{1, 0, 0, 0};
    engine::Vec3 _shakenPosition{0};
    engine::Quat _shakenRotation{1, 0, 0, 0};
};

} // namespace Sources
