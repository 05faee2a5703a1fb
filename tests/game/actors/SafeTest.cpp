// A safe on the road is taken by the first hand (tag "Hand") that touches it: that hand's trigger
// shows its safe prop and the player holds a safe; the safe leaves the road. Two hands arriving in
// the same physics step take it once; a hand whose player already holds something, and anything
// else touching it, leave it where it is.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/actors/Safe.h"
#include "game/level/RoadFixture.h"
#include "game/player/HandTrigger.h"
#include "game/player/HandsController.h"

namespace road_testing {
namespace {

using engine::Vec3;

class SafePickup : public RoadFixture {
protected:
    SafePickup() {
        WriteConfig("", "");
        MakeWorld(1);
        engine::GameObject* safeObject = world->CreateObject("Safe");
        safeObject->transform()->SetPosition(Vec3(0, 1, 10));
        safeObject->AddComponent<engine::BoxCollider>()->isTrigger = true;
        safe = safeObject->AddComponent<Sources::Safe>();
        engine::GameObject* player = world->CreateObject("Player");
        hands = player->AddComponent<Sources::HandsController>();
        hands->SetEnabled(false);  // only its record of what is held matters here
    }

    /// A hand's trigger object under the player, tagged `tag`, with its own safe prop, far away.
    Sources::HandTrigger* MakeHand(const char* tag, bool isLeft) {
        engine::GameObject* hand = world->CreateObject(isLeft ? "LeftHand" : "RightHand");
        hand->tag = tag;
        hand->transform()->SetParent(hands->transform(), false);
        hand->transform()->SetPosition(Vec3(0, 1, -20));
        hand->AddComponent<engine::BoxCollider>()->isTrigger = true;
        engine::GameObject* prop = world->CreateObject("SafeProp");
        prop->SetActive(false);
        prop->transform()->SetParent(hand->transform(), false);
        auto* trigger = hand->AddComponent<Sources::HandTrigger>();
        trigger->isLeft = isLeft;
        trigger->safe = prop;
        return trigger;
    }

    static void MoveOnto(Sources::HandTrigger* hand, Vec3 at) { hand->transform()->SetPosition(at); }

    Sources::Safe* safe = nullptr;
    Sources::HandsController* hands = nullptr;
};

TEST_F(SafePickup, TwoHandsInOneStepTakeTheSafeOnce) {
    Sources::HandTrigger* left = MakeHand("Hand", true);
    Sources::HandTrigger* right = MakeHand("Hand", false);
    engine::Ref<Sources::Safe> onRoad = safe;
    world->Frames(2);
    MoveOnto(left, Vec3(-0.5f, 1, 10));
    MoveOnto(right, Vec3(0.5f, 1, 10));
    world->Frames(2);
    EXPECT_FALSE(onRoad);
    EXPECT_TRUE(hands->HasSafe());
    EXPECT_NE(left->safe->activeSelf(), right->safe->activeSelf()) << "exactly one hand shows the safe";
}

TEST_F(SafePickup, OnlyAHandTakesIt) {
    for (const char* tag : {"Obstacle", "BeerMan", "Untagged"}) {
        SCOPED_TRACE(tag);
        Sources::HandTrigger* other = MakeHand(tag, true);
        world->Frames(2);
        MoveOnto(other, Vec3(0, 1, 10));
        world->Frames(2);
        EXPECT_TRUE(engine::Ref<Sources::Safe>(safe));
        EXPECT_FALSE(safe->IsDisabled());
        EXPECT_FALSE(hands->HasSafe());
        world->Destroy(other->gameObject());
    }
    Sources::HandTrigger* hand = MakeHand("Hand", false);
    world->Frames(2);
    MoveOnto(hand, Vec3(0, 1, 10));
    world->Frames(2);
    EXPECT_FALSE(engine::Ref<Sources::Safe>(safe));
    EXPECT_TRUE(hand->safe->activeSelf());
}

TEST_F(SafePickup, APlayerAlreadyHoldingSomethingLeavesItOnTheRoad) {
    Sources::HandTrigger* hand = MakeHand("Hand", false);
    engine::GameObject* bottle = world->CreateObject("Bottle");
    hands->BeerManHit(true, bottle, nullptr);  // a bottle in the other hand
    world->Frames(2);
    MoveOnto(hand, Vec3(0, 1, 10));
    world->Frames(2);
    EXPECT_TRUE(engine::Ref<Sources::Safe>(safe));
    EXPECT_FALSE(safe->IsDisabled());
    EXPECT_FALSE(hand->safe->activeSelf());
    EXPECT_FALSE(hands->HasSafe());
}

} // namespace
} // namespace road_testing
