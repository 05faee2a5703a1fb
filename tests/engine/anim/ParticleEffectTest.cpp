/*
 * Checks a particle effect's life from Play to its last particle: how many particles it emits, how
 * they age, move and die, and what looping, stopping and deactivation do to them. Most tests build
 * a fresh world, take a quiet effect from MakeEffect, set the fields under test and then call
 * Play, which emits the burst at once, so fields that shape the burst must be set before it.
 * Frames are then stepped by a fixed delta and the live particles inspected. The remaining tests
 * cover the calls made on play and the effect's random numbers, which depend on its seed or object
 * name and leave the world's own sequence alone.
 */
#include "engine/anim/ParticleEffect.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/DataTestComponents.h"
#include "support/SnippetWorld.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

using testing::TestWorld;

// Eight frames make 0.5 s and sixteen make one second, which is how the frame counts below are
// chosen.
constexpr double kFrame = 0.0625;  // 1/16 s: sums of deltas stay exact

/// An effect that does not play by itself and emits nothing unless told.
ParticleEffect* MakeEffect(World& world, const std::string& name = "Effect") {
    auto* effect = world.CreateObject(name)->AddComponent<ParticleEffect>();
    effect->playOnAwake = false;
    effect->emissionRate = 0;
    // Ten seconds outlasts every run here, so unless a test shortens it, the live count equals the
    // number emitted.
    effect->startLifetime = {10, 10};
    return effect;
}

TEST(ParticleEffect, PlayEmitsTheBurstAtOnceUpToMaxParticles) {
    struct Case {
        int burst;
        int maxParticles;
        int expected;
    };
    // The second case asks for 50 with room for 20 and gets 20. The third emits nothing, yet the
    // effect must still count as emitting and playing.
    for (const Case& c : {Case{12, 1000, 12}, Case{50, 20, 20}, Case{0, 10, 0}}) {
        TestWorld world(kFrame);
        ParticleEffect* effect = MakeEffect(world);
        effect->burstCount = c.burst;
        effect->maxParticles = c.maxParticles;
        EXPECT_FALSE(effect->IsPlaying());
        effect->Play();
        EXPECT_EQ(effect->ParticleCount(), c.expected) << c.burst;
        EXPECT_TRUE(effect->IsEmitting());
        EXPECT_TRUE(effect->IsPlaying());
    }
}

TEST(ParticleEffect, EmitsAtItsRateOverASecond) {
    for (float rate : {10.0f, 45.0f, 200.0f}) {
        // At 1/60 s the rates do not divide evenly into frames: 10 per second is one particle
        // every six frames, 45 is 0.75 a frame and 200 is more than three. Fractions must carry
        // over between frames to reach the total, and the tolerance of one allows for rounding at
        // the end.
        TestWorld world(1.0 / 60.0);
        ParticleEffect* effect = MakeEffect(world);
        effect->emissionRate = rate;
        effect->Play();
        world.RunSeconds(1.0);
        EXPECT_NEAR(effect->ParticleCount(), rate, 1.0) << rate;
    }
}

TEST(ParticleEffect, ParticlesAgeFadeAndDieAtTheEndOfTheirLifetime) {
    TestWorld world(kFrame);
    ParticleEffect* effect = MakeEffect(world);
    effect->burstCount = 10;
    effect->startLifetime = {0.5f, 0.5f};
    effect->startColor = Color(1, 0.5f, 0, 1);
    effect->endColor = Color(0, 0.5f, 1, 0);
    effect->Play();
    world.Frames(6);  // 0.375 s: three quarters of their life
    ASSERT_EQ(effect->ParticleCount(), 10);
    // The colour is interpolated by age over lifetime, 0.375 / 0.5 = 0.75. Red goes 1 → 0 and
    // gives 0.25, blue goes 0 → 1 and gives 0.75, and alpha fades to 0.25.
    for (const Particle& p : effect->Particles()) {
        EXPECT_FLOAT_EQ(p.age, 0.375f);
        EXPECT_NEAR(p.color.r, 0.25f, 1e-6f);
        EXPECT_NEAR(p.color.b, 0.75f, 1e-6f);
        EXPECT_NEAR(p.color.a, 0.25f, 1e-6f);
    }
    // Seven frames are 0.4375 s, still short of the lifetime. The eighth brings the age to exactly
    // 0.5, and a particle dies on reaching its lifetime, not after passing it.
    world.Frames(1);
    EXPECT_EQ(effect->ParticleCount(), 10);
    world.Frames(1);  // 0.5 s
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST(ParticleEffect, StopEndsEmissionAndPlayingEndsWithTheLastParticle) {
    TestWorld world(kFrame);
    ParticleEffect* effect = MakeEffect(world);
    // 32 per second is two particles a frame, so about eight are alive when Stop is called, with
    // ages spread over four frames.
    effect->emissionRate = 32;
    effect->startLifetime = {0.5f, 0.5f};
    effect->Play();
    world.Frames(4);
    effect->Stop();
    const int live = effect->ParticleCount();
    EXPECT_GT(live, 0);
    EXPECT_FALSE(effect->IsEmitting());
    EXPECT_TRUE(effect->IsPlaying());
    world.Frames(1);
    EXPECT_LT(effect->ParticleCount(), live + 1);  // nothing new
    // Seven frames after Stop the youngest particle is 7 × 0.0625 = 0.4375 s old and still alive.
    // One more frame makes it 0.5 s, and playing ends together with it.
    world.Frames(6);  // the youngest particle was emitted in the fourth frame
    EXPECT_GT(effect->ParticleCount(), 0);
    EXPECT_TRUE(effect->IsPlaying());
    world.Frames(1);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());

    effect->Play();
    world.Frames(2);
    effect->Stop(true);  // clearing ends it at once
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST(ParticleEffect, AOneShotStopsEmittingAfterItsDurationWhileALoopStartsAgainWithItsBurst) {
    struct Case {
        bool looping;
        bool emittingAfter;
        int expected;  // after 0.75 s: a burst of 4 and 16/s, per cycle of half a second
    };
    // Twelve frames are 0.75 s. The one-shot emits for 0.5 s: 4 + 16 × 0.5 = 12. The loop adds a
    // second burst of 4 and a further 16 × 0.25 = 4, which makes 20.
    for (const Case& c : {Case{false, false, 4 + 8}, Case{true, true, 4 + 8 + 4 + 4}}) {
        TestWorld world(kFrame);
        ParticleEffect* effect = MakeEffect(world);
        effect->duration = 0.5f;
        effect->looping = c.looping;
        effect->burstCount = 4;
        effect->emissionRate = 16;
        effect->Play();
        // Seven frames, 0.4375 s, lie inside the first cycle, so both cases must still be
        // emitting.
        world.Frames(7);
        EXPECT_TRUE(effect->IsEmitting()) << c.looping;
        world.Frames(5);
        EXPECT_EQ(effect->IsEmitting(), c.emittingAfter) << c.looping;
        EXPECT_NEAR(effect->ParticleCount(), c.expected, 1) << c.looping;
        // The one-shot has stopped emitting by now but still plays, because its ten-second
        // particles are alive.
        EXPECT_TRUE(effect->IsPlaying()) << c.looping;
    }
}

TEST(ParticleEffect, EachPlayMakesItsCallsButANewCycleOfALoopDoesNot) {
    testing::SnippetWorld world(kFrame);
    world.Load(R"({"name": "Burst", "components": [{"type": "ParticleEffect", "duration": 0.5, "looping": true,
                     "onPlay": [{"target": "Sound", "method": "Ring"}, {"target": "Sound", "method": "Silence"}]}]},
                  {"name": "Sound", "components": [{"type": "TestBell"}]})");
    std::vector<std::string> rung;
    // The bell writes into this local vector, so it must be connected before the first frame, when
    // the effect plays on awake and makes its calls.
    world.Get<testing::TestBell>("Sound")->rung = &rung;
    auto* effect = world.Get<ParticleEffect>("Burst");
    world.Frames(1);  // plays on awake at its start
    EXPECT_EQ(rung, (std::vector<std::string>{"Sound.Ring", "Sound.Silence"}));
    // 20 × 0.0625 = 1.25 s is two and a half cycles of 0.5 s, so the loop has restarted with no
    // further calls.
    world.Frames(20);  // more than two cycles
    EXPECT_EQ(rung.size(), 2u);
    // An explicit Play makes the calls again even though the effect is already playing, taking the
    // count from 2 to 4.
    effect->Play();
    EXPECT_EQ(rung.size(), 4u);
    effect->SetEnabled(false);
    effect->Play();  // a disabled effect does not play, so it calls nothing
    EXPECT_EQ(rung.size(), 4u);
}

/// World positions of the particles of an effect with this seed on an object of this name.
std::vector<Vec3> RunEffect(uint32_t seed, const std::string& name) {
    // Each run gets a world of its own, so two runs can differ only through the seed and the name.
    TestWorld world(kFrame);
    ParticleEffect* effect = MakeEffect(world, name);
    effect->seed = seed;
    effect->shape = ParticleShape::Sphere;
    effect->radius = 0.5f;
    // Real ranges for speed and lifetime, together with the sphere, make the positions depend on
    // the random draws. The shortest lifetime of 1 s exceeds the 0.625 s run, so no particle has
    // died when positions are taken.
    effect->startSpeed = {1, 3};
    effect->startLifetime = {1, 2};
    effect->emissionRate = 20;
    effect->burstCount = 5;
    effect->gravity = 2;
    effect->Play();
    world.Frames(10);
    std::vector<Vec3> positions;
    for (const Particle& p : effect->Particles()) positions.push_back(effect->WorldPosition(p));
    return positions;
}

TEST(ParticleEffect, TheSameSeedGivesTheSameParticles) {
    struct Case {
        uint32_t seedA;
        const char* nameA;
        uint32_t seedB;
        const char* nameB;
        bool same;
    };
    const std::vector<Case> cases = {
        {7, "Dust", 7, "Dust", true},
        {7, "Dust", 7, "Beer", true},    // a seed overrides the name
        {7, "Dust", 8, "Dust", false},
        {0, "Dust", 0, "Dust", true},    // no seed: the name decides
        {0, "Dust", 0, "Beer", false},
    };
    for (const Case& c : cases) {
        const std::vector<Vec3> a = RunEffect(c.seedA, c.nameA);
        const std::vector<Vec3> b = RunEffect(c.seedB, c.nameB);
        // More than the burst of 5, so particles emitted by rate over later frames are compared as
        // well.
        ASSERT_GT(a.size(), 5u);
        // The vectors are compared exactly, in length, order and every coordinate: the same seed
        // must repeat the same arithmetic, not merely come close.
        EXPECT_EQ(a == b, c.same) << c.seedA << c.nameA << " vs " << c.seedB << c.nameB;
    }
}

TEST(ParticleEffect, PlayingDoesNotChangeTheSharedRandomSequence) {
    auto draws = [](bool withEffect) {
        // Both worlds are built with the same 99, so their shared sequences match unless something
        // draws from one of them.
        TestWorld world(kFrame, 99);
        if (withEffect) {
            ParticleEffect* effect = MakeEffect(world);
            effect->emissionRate = 100;
            effect->burstCount = 10;
            effect->shape = ParticleShape::Sphere;
            effect->Play();
            world.Frames(8);
            // Half a second gives 10 + 100 × 0.5 = 60 particles. This proves the effect really
            // ran, since an idle one would leave the sequence untouched for the wrong reason.
            EXPECT_GT(effect->ParticleCount(), 50);
        } else {
            world.Frames(8);
        }
        std::vector<float> values;
        for (int i = 0; i < 5; ++i) values.push_back(world.random().Value());
        return values;
    };
    EXPECT_EQ(draws(true), draws(false));
}

TEST(ParticleEffect, WorldSpaceParticlesStayWhereTheyWereEmittedAndLocalOnesFollowTheObject) {
    for (bool worldSpace : {true, false}) {
        TestWorld world(kFrame);
        ParticleEffect* effect = MakeEffect(world);
        effect->simulateInWorldSpace = worldSpace;
        effect->startSpeed = {0, 0};
        effect->burstCount = 1;
        effect->transform()->SetPosition(Vec3(1, 2, 3));
        effect->Play();
        // The object moves after Play has emitted the burst, so the particle was born at x = 1. In
        // world space it stays there; in local space it is carried along to x = 11. With no start
        // speed, nothing else shifts it sideways.
        effect->transform()->SetPosition(Vec3(11, 2, 3));
        world.Frames(2);
        const Vec3 p = effect->WorldPosition(effect->Particles()[0]);
        EXPECT_FLOAT_EQ(p.x, worldSpace ? 1.0f : 11.0f) << worldSpace;
        EXPECT_FLOAT_EQ(p.y, 2.0f);
        EXPECT_FLOAT_EQ(p.z, 3.0f);
    }
}

TEST(ParticleEffect, GravityPullsParticlesDownAtItsAcceleration) {
    TestWorld world(kFrame);
    ParticleEffect* effect = MakeEffect(world);
    effect->startSpeed = {0, 0};
    effect->burstCount = 1;
    effect->gravity = 8;
    effect->Play();
    world.Frames(16);  // one second
    const Particle& p = effect->Particles()[0];
    // Sixteen frames each add 8 × 0.0625 = 0.5 to the downward speed, which makes 8.
    EXPECT_FLOAT_EQ(p.velocity.y, -8.0f);
    // Each frame adds g·dt to the speed, then moves by it: y = −g·dt²·(1 + 2 + … + 16).
    EXPECT_FLOAT_EQ(p.position.y, -8.0f * 136.0f / 256.0f);
    EXPECT_FLOAT_EQ(p.position.x, 0.0f);
}

TEST(ParticleEffect, ShapesEmitFromTheirVolumeInTheirDirections) {
    struct Case {
        const char* name;
        ParticleShape shape;
        Vec3 eulerDegrees;  // of the emitting object
        std::function<void(Vec3 position, Vec3 direction)> check;
    };
    const std::vector<Case> cases = {
        {"sphere", ParticleShape::Sphere, Vec3(0),
         [](Vec3 position, Vec3 direction) {
             EXPECT_LE(glm::length(position), 2.0f + 1e-5f);
             EXPECT_NEAR(glm::dot(glm::normalize(position), direction), 1.0f, 1e-4f);  // outwards
         }},
        {"cone turned to +X", ParticleShape::Cone, Vec3(0, 90, 0),
         [](Vec3 position, Vec3 direction) {
             // coneAngle is measured from the axis to the side, so directions may lean up to 30
             // degrees from +X. Rounding can push direction.x just above 1, where acos yields NaN,
             // hence the min.
             EXPECT_LE(std::acos(std::min(1.0f, direction.x)) * Rad2Deg, 30.0f + 1e-3f);
             EXPECT_NEAR(position.x, 0.0f, 1e-5f);  // from the disc across the cone's axis
             EXPECT_LE(std::hypot(position.y, position.z), 2.0f + 1e-5f);
         }},
        {"box", ParticleShape::Box, Vec3(0),
         [](Vec3 position, Vec3 direction) {
             // The limits are half of boxSize {1, 2, 3}, as the box is centred on the object.
             EXPECT_LE(std::abs(position.x), 0.5f);
             EXPECT_LE(std::abs(position.y), 1.0f);
             EXPECT_LE(std::abs(position.z), 1.5f);
             EXPECT_EQ(direction, Vec3Forward);
         }},
    };
    for (const Case& c : cases) {
        TestWorld world(kFrame);
        ParticleEffect* effect = MakeEffect(world);
        effect->shape = c.shape;
        effect->radius = 2;
        effect->coneAngle = 30;
        effect->boxSize = {1, 2, 3};
        // A speed of exactly 1 makes each particle's velocity its unit direction, which the checks
        // rely on.
        effect->startSpeed = {1, 1};
        effect->burstCount = 300;
        // The turn must come before Play, which emits the burst. No frame is run afterwards, so
        // the particles are inspected exactly where they were emitted.
        effect->transform()->SetLocalEulerAngles(c.eulerDegrees);
        effect->Play();
        float widest = 0;
        for (const Particle& p : effect->Particles()) {
            // The check functions are shared by all 300 particles and do not know their case; the
            // trace adds its name to their failures.
            SCOPED_TRACE(c.name);
            const Vec3 direction = effect->WorldVelocity(p);
            EXPECT_NEAR(glm::length(direction), 1.0f, 1e-5f);
            c.check(effect->WorldPosition(p), direction);
            widest = std::max(widest, glm::length(effect->WorldPosition(p)));
        }
        // Each volume reaches beyond 1: the sphere and the cone's disc have radius 2, and the
        // box's corners lie about 1.87 from its centre.
        EXPECT_GT(widest, 1.0f) << c.name;  // the volume is used, not only its centre
    }
}

TEST(ParticleEffect, DeactivationClearsItAndReactivationPlaysItAgainWhenItPlaysOnAwake) {
    TestWorld world(kFrame);
    ParticleEffect* effect = MakeEffect(world);
    // Turned back on before the first frame, because the effect decides whether to play when it
    // starts.
    effect->playOnAwake = true;
    effect->burstCount = 5;
    world.Frames(1);  // starts and plays
    EXPECT_EQ(effect->ParticleCount(), 5);
    effect->gameObject()->SetActive(false);
    EXPECT_FALSE(effect->IsPlaying());
    effect->gameObject()->SetActive(true);
    // Five and not ten: deactivation dropped the old particles and reactivation emitted a new
    // burst, both at once without a frame between them.
    EXPECT_EQ(effect->ParticleCount(), 5);
    EXPECT_TRUE(effect->IsEmitting());
}

} // namespace
} // namespace engine
