// A thrown weapon cannot be picked up again, flies the straight line to its (moving) target plus
// the tuned offset curves, spinning about world x, and arrives exactly `throwingTime` after the
// throw: then the boss takes one point of damage and the weapon's pieces fall under physics.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Boss.h"
#include "game/level/RoadFixture.h"
#include "game/player/Weapon.h"
#include "support/VecNear.h"

namespace road_testing {
namespace {

using engine::Vec3;
using engine::testing::VecNear;

/// y(t) = 3t, a straight line through the origin.
constexpr const char* kRising = R"({"keys": [{"time": 0, "value": 0, "inTangent": 3, "outTangent": 3},
                                             {"time": 1, "value": 3, "inTangent": 3, "outTangent": 3}]})";

class WeaponThrow : public RoadFixture {
protected:
    void MakeFight(const std::string& trajectoryY) {
        WriteConfig(R"("throwingTime": 0.5, "rotateSpeed": 90, "trajectoryY": )" + trajectoryY, "");
        MakeWorld(1);
        engine::GameObject* bossObject = world->CreateObject("Boss");
        bossObject->transform()->SetPosition(Vec3(0, 0, 30));
        boss = bossObject->AddComponent<Sources::Boss>();
        boss->maxHealth = 3;
        boss->Init();

        engine::GameObject* object = world->CreateObject("Brick");
        object->SetActive(false);
        object->transform()->SetPosition(Vec3(0, 3, 0));
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        engine::GameObject* half = world->CreateObject("Half");
        half->transform()->SetParent(object->transform(), false);
        half->AddComponent<engine::Rigidbody>()->isKinematic = true;
        weapon = object->AddComponent<Sources::Weapon>();
        weapon->trigger = trigger;
        object->SetActive(true);
        world->Frames(1);
    }

    Sources::Boss* boss = nullptr;
    Sources::Weapon* weapon = nullptr;
};

TEST_F(WeaponThrow, FliesTheTunedPathAndHitsTheBossExactlyAtTheFlightTime) {
    MakeFight(kRising);
    weapon->Throw(boss->transform());
    EXPECT_FALSE(weapon->trigger->enabled());
    const engine::Quat before = weapon->transform()->rotation();
    for (int frame = 1; frame < 30; ++frame) {  // 0.5 s is 30 frames of 1/60 s
        // The boss walks away along x; the aim follows him.
        boss->transform()->SetPosition(Vec3(frame * 0.2f, 0, 30));
        world->Frames(1);
        const float t = float(frame) / 30;
        const Vec3 aim = boss->transform()->position();
        const Vec3 start(0, 3, 0);
        EXPECT_TRUE(VecNear(weapon->transform()->position(), start + t * (aim - start) + Vec3(0, 3 * t, 0), 1e-3f))
            << "frame " << frame;
        EXPECT_FLOAT_EQ(boss->CurrentHealth(), 3) << "frame " << frame;
        EXPECT_TRUE(weapon->IsActive());
    }
    const float spun = glm::degrees(glm::angle(weapon->transform()->rotation() * glm::inverse(before)));
    EXPECT_NEAR(spun, 29 * 90.0f / 60, 0.05f);

    world->Frames(1);
    EXPECT_FALSE(weapon->IsActive());
    EXPECT_FLOAT_EQ(boss->CurrentHealth(), 2);
    auto* half = weapon->GetComponentInChildren<engine::Rigidbody>();
    EXPECT_FALSE(half->isKinematic) << "a weapon without a destroy particle still breaks";
    world->RunSeconds(1);
    EXPECT_FLOAT_EQ(boss->CurrentHealth(), 2) << "one hit per weapon";
    EXPECT_TRUE(weapon->gameObject()->activeSelf()) << "the broken weapon stays in the scene";
}

TEST_F(WeaponThrow, WithoutOffsetsItFliesStraightAtTheBoss) {
    MakeFight(R"({"keys": []})");
    weapon->Throw(boss->transform());
    world->Frames(15);
    EXPECT_TRUE(VecNear(weapon->transform()->position(), Vec3(0, 1.5f, 15), 1e-3f));
}

} // namespace
} // namespace road_testing
