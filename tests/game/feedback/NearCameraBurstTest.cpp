// A burst that goes off close to the camera starts smaller and lives shorter the closer it is, a
// burst far from it (or in a world without a camera) is as designed, and the effect's own fields
// stay as the designer set them.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "game/feedback/NearCameraBurst.h"
#include "support/SnippetWorld.h"

namespace {

using engine::ParticleEffect;
using Sources::NearCameraBurst;

constexpr const char* kBurst = R"({"name": "Dust", "position": [0, 0, %], "components": [{"type": "ParticleEffect",
    "looping": false, "playOnAwake": false, "emissionRate": 0, "burstCount": 40, "maxParticles": 40,
    "startLifetime": [0.5, 1.0], "startSize": [0.4, 1.0]}]})";
constexpr const char* kCamera = R"({"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]})";

/// The burst's object `distance` units in front of the camera (when there is one).
std::string Scene(float distance, bool withCamera) {
    std::string burst = kBurst;
    burst.replace(burst.find('%'), 1, std::to_string(distance));
    return withCamera ? std::string(kCamera) + ", " + burst : burst;
}

struct Case {
    float distance;
    bool withCamera;
    float scale;  // the share of the designed size and lifetime the particles start with
};

class NearCamera : public ::testing::TestWithParam<Case> {};

TEST_P(NearCamera, TheBurstIsScaledDownByItsNearnessToTheCamera) {
    engine::testing::SnippetWorld world;
    world.Load(Scene(GetParam().distance, GetParam().withCamera));
    ParticleEffect* effect = world.Get<ParticleEffect>("Dust");
    NearCameraBurst::Play(*effect);
    ASSERT_EQ(effect->Particles().size(), 40u);
    float smallest = 1e9f, largest = 0, shortest = 1e9f, longest = 0;
    for (const engine::Particle& particle : effect->Particles()) {
        smallest = std::min(smallest, particle.size);
        largest = std::max(largest, particle.size);
        shortest = std::min(shortest, particle.lifetime);
        longest = std::max(longest, particle.lifetime);
    }
    const float scale = GetParam().scale, slack = 0.1f * scale;
    EXPECT_GE(smallest, 0.4f * scale - 1e-4f);
    EXPECT_LE(largest, 1.0f * scale + 1e-4f);
    EXPECT_GT(largest, 1.0f * scale - slack) << "the sizes fill the scaled range";
    EXPECT_GE(shortest, 0.5f * scale - 1e-4f);
    EXPECT_LE(longest, 1.0f * scale + 1e-4f);
    EXPECT_GT(longest, 1.0f * scale - slack) << "the lifetimes fill the scaled range";
    EXPECT_EQ(effect->startSize, engine::Vec2(0.4f, 1.0f)) << "the designed sizes are kept";
    EXPECT_EQ(effect->startLifetime, engine::Vec2(0.5f, 1.0f)) << "the designed lifetimes are kept";
}

INSTANTIATE_TEST_SUITE_P(Distances, NearCamera,
                         ::testing::Values(Case{0, true, NearCameraBurst::SMALLEST},
                                           Case{12, true, 0.65f},
                                           Case{24, true, 1},
                                           Case{60, true, 1},
                                           Case{0, false, 1}));

} // namespace
