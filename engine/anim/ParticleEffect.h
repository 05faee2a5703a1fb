#pragma once
// ParticleEffect: emits and simulates simple particles (point sprites: position, velocity, size,
// colour) for a renderer to draw as camera-facing quads. Simulated in Update with game time.
//
// Designer fields (defaults in brackets):
//   duration [5] seconds of one emission cycle; looping [true] starts a new cycle at its end, a
//   one-shot stops emitting; playOnAwake [true] plays when the component starts (and again each
//   time it is re-enabled); emissionRate [10] particles per second; burstCount [0] particles at the
//   start of each cycle; maxParticles [1000] live at once, further ones are dropped;
//   startLifetime [5, 5], startSpeed [5, 5] (units/s), startSize [1, 1] (units): [min, max] ranges
//   drawn per particle; startColor [white] and endColor [white, transparent]: the colour goes from
//   one to the other over each particle's life; gravity [0] units/s² downwards (world −Y);
//   shape [Cone]: "Sphere" (from inside a sphere of `radius`, outwards), "Cone" (from a disc of
//   `radius`, within coneAngle [25] degrees of the object's +Z), "Box" (from inside boxSize
//   [1, 1, 1], along +Z); radius [0] units; simulateInWorldSpace [true]: particles stay where they
//   were emitted while the object moves (false: they move with the object); seed [0]: the seed of
//   the effect's own random source (0: derived from the object's name); onPlay [none]: calls made
//   each time the effect starts to play (MethodCall.h), e.g. the sound of a burst. Declared
//   method: "Play" (an animation event can start a burst).
//
// The effect draws from its own random source, never from the shared one, so playing it does not
// change the game's random sequence. Particle storage is reserved at Play (maxParticles); frames
// after that do not allocate. Deactivating the object (or disabling the component) stops the
// effect and clears its particles.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/MethodCall.h"
#include "engine/math/Math.h"
#include "engine/state/RandomSource.h"

namespace engine {

template <class C>
class Fields;

enum class ParticleShape { Sphere, Cone, Box };

template <class E>
struct EnumNames;
inline constexpr const char* kParticleShapeNames[] = {"Sphere", "Cone", "Box"};
/// The names data files use for the values.
template <>
struct EnumNames<ParticleShape> {
    // Not constexpr: the codec tests `names` for null, which warns (-Waddress) on a constant address.
    static inline const char* const* names = kParticleShapeNames;
    static constexpr int count = 3;
};

/// One live particle. Position and velocity are in the simulation space (see ParticleEffect::
/// WorldPosition for world space).
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};   // units per second
    float age = 0;      // seconds since emission
    float lifetime = 0; // seconds; the particle dies when its age reaches this
    float size = 1;     // units
    Color color{1};
};

class ParticleEffect : public Component {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10;
    int burstCount = 0;
    int maxParticles = 1000;
    Vec2 startLifetime{5, 5};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{1, 1};
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float gravity = 0;
    ParticleShape shape = ParticleShape::Cone;
    float coneAngle = 25;
    float radius = 0;
    Vec3 boxSize{1, 1, 1};
    bool simulateInWorldSpace = true;
    uint32_t seed = 0;
    std::vector<MethodCall> onPlay;

    /// Declares the designer fields listed above.
    static void Reflect(Fields<ParticleEffect>& f);

    /// Starts a new emission cycle (its burst is emitted at once) and makes the onPlay calls; live
    /// particles are kept. Does nothing while the object is inactive or the component disabled.
    void Play();
    /// Stops emitting; live particles finish their lives, or vanish at once when clear is true.
    void Stop(bool clear = false);
    /// Removes every live particle (emission goes on if it was on).
    void Clear();
    /// True while emitting or while any particle is alive: a stopped effect stops "playing" when
    /// its last particle dies.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    /// True while the effect emits (between Play and Stop, or the end of a one-shot's duration).
    bool IsEmitting() const { return _emitting; }
    /// Number of live particles.
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    /// The live particles, oldest first.
    std::span<const Particle> Particles() const { return _particles; }
    /// A particle's position in world space.
    Vec3 WorldPosition(const Particle& particle) const;
    /// A particle's velocity in world space (units per second).
    Vec3 WorldVelocity(const Particle& particle) const;

    /// Plays a playOnAwake effect that is not playing yet.
    void Start() override;
    /// Plays a playOnAwake effect again after it was disabled.
    void OnEnable() override;
    /// Stops and clears the effect.
    void OnDisable() override;
    /// Ages, moves and emits particles by this frame's game time.
    void Update() override;

private:
    void Simulate(float dt);
    void Emit(int count);
    /// A new particle's position and direction in the object's local space.
    void SampleShape(Vec3& position, Vec3& direction);

    RandomSource _random;
    std::vector<Particle> _particles;
    bool _seeded = false;
    bool _hasStarted = false;   // Start ran: later enables replay a playOnAwake effect
    bool _emitting = false;
    float _cycleTime = 0;        // seconds into the current emission cycle
    double _emitCarry = 0;       // fraction of a particle owed by the emission rate
};

} // namespace engine
