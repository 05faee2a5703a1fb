// The thrown safe: the push keeps only the horizontal part of the direction; the first "Level"
// object it touches bursts it once — its pieces fall free, `moneyCount` coins scatter around it and
// fly to the coins' target after the delay — however often it touches the road afterwards.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/data/PrefStore.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/Money.h"
#include "game/actors/MoneyTarget.h"
#include "game/level/RoadFixture.h"
#include "game/player/ThrowingSafe.h"
#include "support/VecNear.h"

namespace road_testing {
namespace {

using engine::Vec3;
using engine::testing::VecNear;

// Each case starts from a world with a "Coin" template carrying `Money` and one `MoneyTarget` 30
// units up, but no safe and no road. The cases make those themselves, so they decide when the safe
// has something to touch.
class SafeThrow : public RoadFixture {
protected:
    SafeThrow() {
        WriteConfig(R"("moneyScore": 10)", "");
        WriteTemplate("Coin", "Coin", R"("components": [{"type": "Money"}])");
        MakeWorld(2);
        engine::GameObject* target = world->CreateObject("Counter");
        target->transform()->SetPosition(Vec3(0, 30, 0));
        target->AddComponent<Sources::MoneyTarget>();
    }

    /// A safe at a height, with a solid box, a trigger around it and one loose piece.
    Sources::ThrowingSafe* MakeSafe(Vec3 at, int moneyCount, bool gravity = true) {
        engine::GameObject* object = world->CreateObject("ThrownSafe");
        // Inactive until the fields are set and the loose piece is attached, so the safe is not
        // live while half built.
        object->SetActive(false);
        object->transform()->SetPosition(at);
        auto* body = object->AddComponent<engine::Rigidbody>();
        body->useGravity = gravity;
        // No angular drag, so the spin read after a throw is not damped.
        body->angularDrag = 0;
        object->AddComponent<engine::BoxCollider>()->size = Vec3(1);
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        // Half of 1.4 is 0.7 against 0.5 for the solid box, so the trigger reaches 0.2 past it on
        // each side and overlaps a road before the solid box rests on it.
        trigger->size = Vec3(1.4f);
        engine::GameObject* piece = world->CreateObject("Door");
        piece->transform()->SetParent(object->transform(), false);
        auto* pieceBody = piece->AddComponent<engine::Rigidbody>();
        // Held still, weightless and without collisions: the opposite of the three flags a burst
        // must leave on the piece.
        pieceBody->isKinematic = true;
        pieceBody->useGravity = false;
        pieceBody->detectCollisions = false;
        auto* safe = object->AddComponent<Sources::ThrowingSafe>();
        safe->moneyTemplate = world->resources().Template("templates/Coin");
        safe->moneyCount = moneyCount;
        safe->noiseRate = 2;
        safe->collectMoneyDelay = 0.5f;
        safe->moneySpeed = 40;
        safe->forceRate = 300;
        safe->destroyParts.emplace_back(pieceBody);
        object->SetActive(true);
        return safe;
    }

    engine::GameObject* MakeRoad(const char* tag, Vec3 at) {
        engine::GameObject* road = world->CreateObject("Road");
        road->tag = tag;
        road->transform()->SetPosition(at);
        // One unit thick, so the surface lies 0.5 above the height passed in.
        road->AddComponent<engine::BoxCollider>()->size = Vec3(20, 1, 20);
        return road;
    }

    // Inactive coins are included, because a coin that has reached the target is switched off and
    // must still be counted.
    std::vector<Sources::Money*> Coins() const { return world->FindAll<Sources::Money>(true); }
};

// Gravity is off, so the velocity comes from the push alone. The y part is dropped without
// stretching the rest back to length 1: 300 * 0.6 * 0.02 gives 3.6 along x, where a renormalised
// direction would give 6.
TEST_F(SafeThrow, OnlyTheHorizontalPartOfTheDirectionPushes) {
    Sources::ThrowingSafe* safe = MakeSafe(Vec3(0, 50, 0), 0, false);
    world->Frames(1);
    safe->Throw(Vec3(0.6f, 0.8f, 0));
    world->Frames(1);  // one physics step of 0.02 s: Δv = F / m · dt
    const auto* body = safe->GetComponent<engine::Rigidbody>();
    EXPECT_TRUE(VecNear(body->velocity(), Vec3(300 * 0.6f * 0.02f, 0, 0), 1e-3f));
    const Vec3 w = body->angularVelocity();
    EXPECT_GT(w.x, 0.1f);
    EXPECT_NEAR(w.y, 0, 1e-4f);
    EXPECT_NEAR(w.z, 0, 1e-4f);
}

struct BurstCase {
    const char* name;
    int moneyCount;
};

class SafeBurst : public SafeThrow, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(SafeBurst, BurstsOnceAtItsFirstTouchOfTheRoad) {
    const int count = GetParam().moneyCount;
    // The ledge's top is at 6.5 and the safe's underside starts at 7.5, so the one-unit fall takes
    // about 0.45 s and is over well within the second.
    engine::GameObject* ledge = MakeRoad("Untagged", Vec3(0, 6, 0));  // it lands here first: no burst
    Sources::ThrowingSafe* safe = MakeSafe(Vec3(0, 8, 0), count);
    world->RunSeconds(1);
    EXPECT_FALSE(safe->IsBreak());
    EXPECT_TRUE(Coins().empty());

    world->Destroy(ledge);
    MakeRoad("Level", Vec3(0, 0, 0));
    MakeRoad("Level", Vec3(0, -0.45f, 0));  // a second "Level" object just under the first
    world->RunSeconds(1.5);
    ASSERT_TRUE(safe->IsBreak());
    engine::Rigidbody* piece = safe->destroyParts[0].Get();
    EXPECT_EQ(piece->transform()->parent(), nullptr);
    EXPECT_FALSE(piece->isKinematic);
    EXPECT_TRUE(piece->useGravity);
    EXPECT_TRUE(piece->detectCollisions);

    // Bounce it off the road again: still one burst.
    safe->GetComponent<engine::Rigidbody>()->SetVelocity(Vec3(0, 6, 0));
    // At 6 units a second upwards the safe is back on the road after about 1.2 s, so two seconds
    // include the second landing.
    world->RunSeconds(2);
    const std::vector<Sources::Money*> coins = Coins();
    ASSERT_EQ(static_cast<int>(coins.size()), count);
    for (Sources::Money* coin : coins) EXPECT_FALSE(coin->gameObject()->activeSelf()) << "flew to the target";
    EXPECT_EQ(world->prefs().GetInt("pref_score"), 10 * count);
}

INSTANTIATE_TEST_SUITE_P(Counts, SafeBurst, ::testing::Values(BurstCase{"ThreeCoins", 3}, BurstCase{"NoCoins", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SafeThrow, CoinsScatterAroundTheSafeAndWaitForTheDelay) {
    MakeRoad("Level", Vec3(0, 0, 0));
    // The solid box just meets the road's top at 0.5 while the trigger already reaches down to
    // 0.3, so the burst needs no throw and no fall.
    Sources::ThrowingSafe* safe = MakeSafe(Vec3(4, 1.0f, 0), 6);
    world->Frames(2);
    ASSERT_TRUE(safe->IsBreak());
    const Vec3 center = safe->transform()->position();
    for (Sources::Money* coin : Coins()) {
        const Vec3 p = coin->transform()->position();
        EXPECT_LE(std::hypot(p.x - center.x, p.z - center.z), 2.0f + 1e-4f);
        EXPECT_FALSE(coin->IsActive());
    }
    // The two waits bracket the 0.5 s delay: after 0.45 s the coins still hold, and 0.1 s later
    // they are under way.
    world->RunSeconds(0.45);
    for (Sources::Money* coin : Coins()) EXPECT_FALSE(coin->IsActive());
    world->RunSeconds(0.1);
    for (Sources::Money* coin : Coins()) EXPECT_TRUE(coin->IsActive());
}

} // namespace
} // namespace road_testing
