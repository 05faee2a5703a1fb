// Breaking an obstacle: the trigger and the intact colliders go off, the pieces fly along the
// obstacle's forward axis with the tuned impulse and are hidden once the tuned time has passed; the
// intact parts stay where they are and no longer stop anything.
#include <gtest/gtest.h>

#include "engine/anim/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Obstacle.h"
#include "game/level/RoadFixture.h"
#include "support/VecNear.h"

namespace road_testing {
namespace {

using engine::Vec3;
using engine::testing::VecNear;

// Builds a crate in the state a level would hold it in before a break: solid base, dormant pieces.
// The geometry leaves a free gap for the falling probe.
class ObstacleBreak : public RoadFixture {
protected:
    /// An obstacle turned `yaw` degrees: a trigger, a kinematic base with a solid collider, and
    /// two kinematic pieces of mass 1 and 2 whose colliders are off.
    Sources::Obstacle* MakeObstacle(float yaw) {
        // Impulse 6 divides evenly by the masses 1 and 2, and the pieces are to vanish 1 second
        // after the break.
        WriteConfig(R"("explosionPower": 6, "obstaclesTimeToDestroy": 1)", "");
        MakeWorld(1);
        engine::GameObject* root = world->CreateObject("Crate");
        root->tag = "Obstacle";
        root->transform()->SetLocalEulerAngles(Vec3(0, yaw, 0));
        auto* obstacle = root->AddComponent<Sources::Obstacle>();
        obstacle->isDestroyable = true;
        auto* trigger = root->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        obstacle->trigger = trigger;
        obstacle->destroyParticle = root->AddComponent<engine::ParticleEffect>();
        obstacle->destroyParticle->playOnAwake = false;

        // The slab is 0.3 thick and centred at 0.15, so its top lies at y 0.3; the probe's resting
        // height is worked out from that.
        engine::GameObject* base = MakePart(root, "Base", Vec3(0, 0.15f, 0), Vec3(4, 0.3f, 4), 1);
        obstacle->defaultRigidbodies.emplace_back(base->GetComponent<engine::Rigidbody>());
        obstacle->defaultColliders.emplace_back(base->GetComponent<engine::BoxCollider>());
        for (int i = 0; i < 2; ++i) {
            // For i = 0 the piece sits at x -1.5 with mass 1, for i = 1 at x 1.5 with mass 2.
            // Different masses show that the push is an impulse and not a fixed speed.
            engine::GameObject* piece = MakePart(root, "Piece", Vec3(i * 3.0f - 1.5f, 1.5f, 0), Vec3(1, 1, 1), float(i + 1));
            // The pieces' colliders stay off until Break turns them on, so before that the base is
            // the solid part.
            piece->GetComponent<engine::BoxCollider>()->SetEnabled(false);
            obstacle->explosionRigidbodies.emplace_back(piece->GetComponent<engine::Rigidbody>());
            obstacle->explosionColliders.emplace_back(piece->GetComponent<engine::BoxCollider>());
        }
        return obstacle;
    }

    // Parts are kinematic, so gravity leaves them hanging where they are placed. The position is
    // local to the parent, so a turned obstacle turns its parts with it.
    engine::GameObject* MakePart(engine::GameObject* parent, const char* name, Vec3 position, Vec3 size, float mass) {
        engine::GameObject* part = world->CreateObject(name);
        part->transform()->SetParent(parent->transform(), false);
        part->transform()->SetLocalPosition(position);
        auto* body = part->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->mass = mass;
        part->AddComponent<engine::BoxCollider>()->size = size;
        return part;
    }

    /// A loose box that falls from above the obstacle's base.
    engine::Rigidbody* DropProbe() {
        engine::GameObject* probe = world->CreateObject("Probe");
        // At z 1.5 the half-unit box is over the base, which reaches to z 2, but clear of the
        // pieces, which end at z 0.5. Its underside starts at 0.75, above the slab's top at 0.3.
        probe->transform()->SetPosition(Vec3(0, 1, 1.5f));
        probe->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f);
        return probe->AddComponent<engine::Rigidbody>();
    }
};

// Pairs a turn about the vertical axis with the world direction the crate then faces: 90 degrees
// turns +z into +x.
struct BreakCase {
    const char* name;
    float yaw;
    Vec3 forward;
};

class ObstacleBreakAlong : public ObstacleBreak, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(ObstacleBreakAlong, PiecesFlyAlongTheForwardAxisAndVanishAfterTheTunedTime) {
    Sources::Obstacle* obstacle = MakeObstacle(GetParam().yaw);
    world->Frames(2);
    // The checks down to the base's position run before another frame, so Break must switch the
    // colliders and start the effect at once.
    obstacle->Break();

    EXPECT_FALSE(obstacle->trigger->enabled());
    EXPECT_TRUE(obstacle->destroyParticle->IsPlaying());
    EXPECT_FALSE(obstacle->defaultColliders[0]->enabled());
    EXPECT_TRUE(obstacle->defaultRigidbodies[0]->isKinematic);
    // The base stays kinematic, so it does not fall, and stops taking part in collisions, so
    // nothing rests on it any more.
    EXPECT_FALSE(obstacle->defaultRigidbodies[0]->detectCollisions);
    for (const auto& collider : obstacle->explosionColliders) EXPECT_TRUE(collider->enabled());

    // Taken after the break and compared at the end, to show that the base did not drift while the
    // pieces flew.
    const Vec3 basePosition = obstacle->defaultRigidbodies[0]->transform()->position();
    world->Frames(1);
    for (int i = 0; i < 2; ++i) {
        engine::Rigidbody* piece = obstacle->explosionRigidbodies[size_t(i)].Get();
        EXPECT_FALSE(piece->isKinematic);
        // Impulse 6 along forward on masses 1 and 2; gravity adds only downwards.
        const Vec3 v = piece->velocity();
        // Speed is impulse over mass: 6 / 1 = 6 for the first piece and 6 / 2 = 3 for the second.
        // The vertical part is zeroed because gravity has already acted for a frame.
        EXPECT_TRUE(VecNear(Vec3(v.x, 0, v.z), GetParam().forward * (6.0f / float(i + 1)), 1e-3f)) << "piece " << i;
    }

    // With the one frame already run this reaches about 0.97 s, just short of the tuned second;
    // the next 0.1 s goes to about 1.07 s, just past it.
    world->RunSeconds(0.95);
    for (const auto& piece : obstacle->explosionRigidbodies) EXPECT_TRUE(piece->gameObject()->activeSelf());
    world->RunSeconds(0.1);
    for (const auto& piece : obstacle->explosionRigidbodies) EXPECT_FALSE(piece->gameObject()->activeSelf());
    EXPECT_TRUE(VecNear(obstacle->defaultRigidbodies[0]->transform()->position(), basePosition));
    // The pieces are hidden one by one; the obstacle's own object must stay active.
    EXPECT_TRUE(obstacle->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Yaws, ObstacleBreakAlong,
                         ::testing::Values(BreakCase{"Unturned", 0, Vec3(0, 0, 1)}, BreakCase{"TurnedRight", 90, Vec3(1, 0, 0)},
                                           BreakCase{"TurnedBack", 180, Vec3(0, 0, -1)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleBreak, TheIntactPartsStopWhatFallsOnThemUntilTheBreak) {
    // The unbroken round is the control: it proves that the probe really lands on the base, so
    // falling through in the second round can be put down to the break.
    for (const bool broken : {false, true}) {
        Sources::Obstacle* obstacle = MakeObstacle(0);
        world->Frames(1);
        // The break comes before the probe exists, so the probe meets a base that is already
        // switched off.
        if (broken) obstacle->Break();
        engine::Rigidbody* probe = DropProbe();
        world->RunSeconds(1);
        // After one second of free fall from y 1 the probe is near -3.9, far below -1. Resting,
        // its centre is at 0.3 for the slab plus half its own 0.5, which gives 0.55.
        if (broken)
            EXPECT_LT(probe->transform()->position().y, -1) << "fell through the broken base";
        else
            EXPECT_NEAR(probe->transform()->position().y, 0.55f, 0.05f) << "rests on the base";
    }
}

} // namespace
} // namespace road_testing
