/*
 * Simulates a particle effect on the CPU, from the timing of emission to each particle's motion
 * and colour. Play starts a cycle with a burst, and Update then passes the frame's time to
 * Simulate, which first advances the live particles and then emits new ones. Both emit through
 * Emit, which enforces the particle limit and takes starting points from SampleShape. Particles
 * are stored in world or local space depending on simulateInWorldSpace, and WorldPosition and
 * WorldVelocity hide the difference from readers.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectWorld.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/MethodCallCodec.h"

namespace engine {

namespace {
/// FNV-1a of the name: a seed that differs between differently named objects and never changes.
uint64_t NameSeed(const std::string& name) {
    uint64_t hash = 14695981039346656037ull;
    // The unsigned char keeps bytes above 127 from being sign-extended into the hash; the
    // multiplication wraps modulo 2^64 by design.
    for (unsigned char c : name) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}
} // namespace

void ParticleEffect::Reflect(Fields<ParticleEffect>& f) {
    f("duration", &ParticleEffect::duration);
    f("looping", &ParticleEffect::looping);
    f("playOnAwake", &ParticleEffect::playOnAwake);
    f("emissionRate", &ParticleEffect::emissionRate);
    f("burstCount", &ParticleEffect::burstCount);
    f("maxParticles", &ParticleEffect::maxParticles);
    f("startLifetime", &ParticleEffect::startLifetime);
    f("startSpeed", &ParticleEffect::startSpeed);
    f("startSize", &ParticleEffect::startSize);
    f("startColor", &ParticleEffect::startColor);
    f("endColor", &ParticleEffect::endColor);
    f("gravity", &ParticleEffect::gravity);
    f("shape", &ParticleEffect::shape);
    f("coneAngle", &ParticleEffect::coneAngle);
    f("radius", &ParticleEffect::radius);
    f("boxSize", &ParticleEffect::boxSize);
    f("simulateInWorldSpace", &ParticleEffect::simulateInWorldSpace);
    f("seed", &ParticleEffect::seed);
    f("onPlay", &ParticleEffect::onPlay);
    f.Method("Play", &ParticleEffect::Play);
}

// ---- playing ---------------------------------------------------------------------------------------

void ParticleEffect::Play() {
    if (!IsActiveAndEnabled()) return;
    // Seeded once only: later plays continue the random sequence, so they differ from the first. A
    // seed of 0 means one derived from the object's name.
    if (!_seeded) {
        _random.Seed(seed != 0 ? seed : NameSeed(gameObject()->name));
        _seeded = true;
    }
    const size_t capacity = static_cast<size_t>(std::max(0, maxParticles));
    // Done up front so that Emit, which stops at the same limit, does not reallocate mid-play. A
    // negative maxParticles counts as 0.
    if (_particles.capacity() < capacity) _particles.reserve(capacity);
    _emitting = true;
    _cycleTime = 0;
    _emitCarry = 0;
    // Particles still alive from an earlier play are kept and count towards the limit.
    Emit(burstCount);
    // Last, so the calls find the effect already emitting with its burst out.
    for (const MethodCall& call : onPlay) call.Invoke();
}

void ParticleEffect::Stop(bool clear) {
    // Without clear, live particles play out their lifetimes in Simulate.
    _emitting = false;
    if (clear) Clear();
}

void ParticleEffect::Clear() { _particles.clear(); }

void ParticleEffect::Start() {
    _hasStarted = true;
    // The IsPlaying test avoids a second burst when something called Play before Start.
    if (playOnAwake && !IsPlaying()) Play();
}

void ParticleEffect::OnEnable() {
    // Before the first Start this does nothing and leaves playing to Start, so the effect does not
    // play twice at startup.
    if (_hasStarted && playOnAwake) Play();
}

void ParticleEffect::OnDisable() { Stop(true); }

Vec3 ParticleEffect::WorldPosition(const Particle& particle) const {
    return simulateInWorldSpace ? particle.position : transform()->TransformPoint(particle.position);
}

Vec3 ParticleEffect::WorldVelocity(const Particle& particle) const {
    return simulateInWorldSpace ? particle.velocity : transform()->TransformDirection(particle.velocity);
}

// ---- simulation ------------------------------------------------------------------------------------

void ParticleEffect::Update() { Simulate(gameObject()->world().time().deltaTime); }

void ParticleEffect::Simulate(float dt) {
    // Age, move and fade the live particles; the dead ones drop out, keeping the others in order.
    const Vec3 down = simulateInWorldSpace ? Vec3Down : transform()->InverseTransformDirection(Vec3Down);
    // The velocity change for this step. Its direction was brought into the particles' own space
    // above, so gravity pulls towards the world's down even when the object is rotated.
    const Vec3 pull = down * (gravity * dt);
    size_t alive = 0;
    for (Particle& p : _particles) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += pull;
        p.position += p.velocity * dt;
        // Age is below lifetime here, so the division cannot be by zero and the fraction stays
        // under 1.
        p.color = glm::mix(startColor, endColor, p.age / p.lifetime);
        // alive never runs ahead of the particle being read, so compacting in place overwrites no
        // unread one.
        _particles[alive++] = p;
    }
    _particles.erase(_particles.begin() + static_cast<std::ptrdiff_t>(alive), _particles.end());

    // Emit for this frame's share of the cycle; a looping effect starts its next cycle (and burst)
    // when one ends, a one-shot stops emitting.
    float remaining = dt;
    // Example: duration 1, cycle time 0.75, rate 10, dt 0.5, looping. The first pass takes 0.25 s,
    // emits 2 of 2.5 and bursts; the second takes 0.25 s and emits 3, using the carried 0.5.
    while (_emitting && remaining > 0) {
        const float left = std::max(0.0f, duration - _cycleTime);
        const bool endsCycle = remaining >= left;
        const float step = endsCycle ? left : remaining;
        _emitCarry += static_cast<double>(emissionRate) * step;
        const int count = static_cast<int>(_emitCarry);
        // The fraction carries over, so low rates still emit at short frames. Particles refused by
        // the limit are not owed later.
        _emitCarry -= count;
        Emit(count);
        remaining -= step;
        if (!endsCycle) {
            _cycleTime += step;
        } else if (looping && duration > 0) {
            // The duration > 0 test is essential: at duration 0 each step would be 0, remaining
            // would never shrink and the loop would not end.
            _cycleTime = 0;
            Emit(burstCount);
        } else {
            _emitting = false;
        }
    }
}

void ParticleEffect::Emit(int count) {
    const size_t cap = static_cast<size_t>(std::max(0, maxParticles));
    for (int i = 0; i < count && _particles.size() < cap; ++i) {
        Vec3 position{0.0f}, direction = Vec3Forward;  // kept for an out-of-range shape value
        SampleShape(position, direction);
        Particle p;
        // The order of the draws is part of what a seed produces; reordering them changes every
        // seeded effect.
        p.lifetime = _random.Range(startLifetime.x, startLifetime.y);
        const float speed = _random.Range(startSpeed.x, startSpeed.y);
        p.size = _random.Range(startSize.x, startSize.y);
        p.color = startColor;
        if (simulateInWorldSpace) {
            // Converted once at birth, so later movement of the object leaves the particle behind.
            p.position = transform()->TransformPoint(position);
            p.velocity = transform()->TransformDirection(direction) * speed;
        } else {
            p.position = position;
            p.velocity = direction * speed;
        }
        _particles.push_back(p);
    }
}

void ParticleEffect::SampleShape(Vec3& position, Vec3& direction) {
    switch (shape) {
    case ParticleShape::Sphere: {
        Vec3 v;
        do {
            // Redrawn when almost at the centre, where normalizing would divide by nearly zero.
            v = _random.InsideUnitSphere();
        } while (glm::dot(v, v) < 1e-12f);
        direction = glm::normalize(v);
        position = v * radius;
        return;
    }
    case ParticleShape::Cone: {
        // Uniform over the spherical cap within coneAngle of +Z, from a uniform point of the disc.
        const float cosAngle = std::cos(std::clamp(coneAngle, 0.0f, 180.0f) * Deg2Rad);
        // Uniform in the cosine, which gives equal areas equal chances. At 60 degrees, cosAngle is
        // 0.5 and a draw of 0.5 gives 0.75, about 41 degrees off the axis.
        const float cosTheta = 1.0f - _random.Value() * (1.0f - cosAngle);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = _random.Range(0.0f, 2.0f * Pi);
        direction = Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
        // radius, whose circle holds a quarter of the area.
        const float r = radius * std::sqrt(_random.Value());
        const float psi = _random.Range(0.0f, 2.0f * Pi);
        position = Vec3(r * std::cos(psi), r * std::sin(psi), 0.0f);
        return;
    }
    case ParticleShape::Box:
        // Centred on the object: a boxSize of 4 on an axis spans -2 to 2.
        position = Vec3(_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f)) * boxSize;
        direction = Vec3Forward;
        return;
    }
}

} // namespace engine

ENGINE_COMPONENT(engine::ParticleEffect, "ParticleEffect")
