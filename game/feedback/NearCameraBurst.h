#pragma once
// NearCameraBurst: plays a one-shot particle burst so that it never blurs the view when it goes off
// close to the camera. Within NEAR_DISTANCE units of the main camera the burst's particles start
// smaller and live shorter, in proportion to the distance, down to SMALLEST of their designed size
// and lifetime at the camera itself; farther away, or without a main camera, the burst is as
// designed. The effect's own fields are left as they were.
namespace engine {
class ParticleEffect;
}

namespace Sources {

class NearCameraBurst {
public:
    /// Closer to the main camera than this (units), a burst is scaled down.
    static constexpr float NEAR_DISTANCE = 24;
    /// The share of its designed size and lifetime a burst keeps right at the camera.
    static constexpr float SMALLEST = 0.3f;

    /// The share of its designed size and lifetime a burst keeps at this distance from the camera.
    static float Scale(float distance);
    /// Plays the effect's burst, scaled for its distance to its world's main camera.
    static void Play(engine::ParticleEffect& effect);
};

} // namespace Sources
