// What the hands meet on the road in the shipped level scenes: a safe taken, thrown forward and
// burst once into coins that add to the score; a breakable obstacle that slows the player at the
// contact and bursts 0.05 s later; bystanders that walk across their tile and stay down once
// knocked over; policemen that fall at the first touch only. Things are put in a reaching hand's
// way, so that each test sees its own contact.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/app/World.h"
#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/actors/Money.h"
#include "game/actors/Obstacle.h"
#include "game/actors/Passerby.h"
#include "game/actors/Safe.h"
#include "game/app/Game.h"
#include "game/player/ThrowingSafe.h"

namespace level_run {
namespace {

using engine::Vec3;

constexpr int kFirstLevel = 0;
/// A seed whose first tiles get three bystanders.
constexpr uint64_t kBystanderSeed = 4;

// Adds the tuning values, the coin list and the score check that the road tests share.
class RoadActors : public LevelRun {
protected:
    const Sources::Config& Tuning() const { return Sources::Game::Config(); }
    std::vector<Sources::Money*> Coins() const { return world->FindAll<Sources::Money>(true); }
    /// The score label shows the stored score.
    void ExpectLabelShowsStoredScore() {
        EXPECT_EQ(Screen()->TxtScore()->text, std::to_string(engine::Prefs::GetInt("pref_score")));
    }
};

// Follows one safe from the hand to the road: pick up, return of the hands, throw, burst, and the
// coins' effect on the score.
TEST_F(RoadActors, ASafeTakenAndThrownForwardBurstsOnceIntoItsCoinsWhichAddToTheScore) {
    // A starting score other than zero shows that the coins add to what was stored instead of
    // replacing it.
    engine::Prefs::SetInt("pref_score", 30);
    Play(kFirstLevel);
    StartReaching();
    std::vector<Sources::Safe*> safes = world->FindAll<Sources::Safe>();
    ASSERT_FALSE(safes.empty());
    // Moves a safe that the level already holds, so the pickup is expected within five frames
    // instead of after a run down the road.
    PutAtRightHand(safes.front()->gameObject(), 0.5f, 1.5f);
    ASSERT_TRUE(StepUntil([&] { return Hands()->HasSafe(); }, 5));
    EXPECT_TRUE(Object("Player/Rig/RightHand/RightHandPivot/RightHandModel/Safe")->activeSelf());
    EXPECT_FALSE(Object("Player/Rig/LeftHand/LeftHandPivot/LeftHandModel/Safe")->activeSelf());

    // Lifting the finger lets the hands return. The throw needs a fresh press and release once
    // they are ready.
    Release();
    ASSERT_TRUE(StepUntil([&] { return Hands()->IsReadyToThrow(); }, 300)) << "the hands came home";
    Press();
    Release();
    ASSERT_TRUE(StepUntil([&] { return world->FindFirst<Sources::ThrowingSafe>() != nullptr; }, 60));
    auto* thrown = world->FindFirst<Sources::ThrowingSafe>();
    // Read before the burst, as the expected number for both the coin count and the final score.
    const int coins = thrown->moneyCount;
    ASSERT_GT(coins, 0);
    Frames(1);  // one physics step of the push
    const auto* body = thrown->GetComponent<engine::Rigidbody>();
    const Vec3 forward = Hands()->transform()->forward();
    const Vec3 v = body->velocity();
    // A force F acting for one 0.02 s step on mass m gives a speed of F * 0.02 / m. The vertical
    // part is dropped here and checked on its own below, where gravity alone gives about -0.196.
    EXPECT_NEAR(glm::dot(Vec3(v.x, 0, v.z), forward), thrown->forceRate * 0.02f / body->mass, 0.05f);
    EXPECT_NEAR(v.y, -9.81f * 0.02f, 0.05f) << "no vertical push, only gravity";

    ASSERT_TRUE(StepUntil([&] { return thrown->IsBreak(); }, 180)) << "it reached the road";
    EXPECT_EQ(static_cast<int>(Coins().size()), coins);
    EXPECT_FALSE(Object("Player/Rig/RightHand/RightHandPivot/RightHandModel/Safe")->activeSelf());
    // Four seconds at 60 frames a second, with label and stored score compared after every frame,
    // so they must agree while the coins are still being added.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        ExpectLabelShowsStoredScore();
    }
    EXPECT_EQ(static_cast<int>(Coins().size()), coins) << "it burst once";
    EXPECT_EQ(engine::Prefs::GetInt("pref_score"), 30 + coins * Tuning().MoneyScore());
}

// Checks the order of events at a crate: the player slows first, the trigger stays on for a short
// delay, then the pieces fly and are later switched off.
TEST_F(RoadActors, ABreakableObstacleSlowsThePlayerAtTheContactAndBurstsAFrameOrThreeLater) {
    Play(kFirstLevel);
    StartReaching();
    engine::Transform* hand = RightHandModel();
    // Placed 2 below the hand and 4 ahead along z, so that the hand runs into it instead of
    // starting in contact.
    engine::GameObject* crate = world->Instantiate(world->resources().Template("templates/obstacles/Crate"),
                                                   hand->position() + Vec3(0, -2, 4), engine::Quat(1, 0, 0, 0));
    auto* obstacle = crate->GetComponent<Sources::Obstacle>();
    // A speed below 1 serves as the sign of contact. The exact slowed speed is compared on the
    // next line.
    ASSERT_TRUE(StepUntil([&] { return PlayerFollower()->Speed() < 1; }, 60)) << "the hand never met the crate";
    EXPECT_FLOAT_EQ(PlayerFollower()->Speed(), Tuning().SlowdownSpeed());
    EXPECT_TRUE(obstacle->trigger->enabled()) << "the break waits";
    int frames = 0;
    // The trigger going off marks the burst. The limit of 10 frames ends the loop if that never
    // happens.
    while (obstacle->trigger->enabled() && frames < 10) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(frames, 3) << "0.05 s at 60 frames a second";
    for (const auto& collider : obstacle->defaultColliders) EXPECT_FALSE(collider->enabled());
    for (const auto& body : obstacle->defaultRigidbodies) EXPECT_FALSE(body->detectCollisions);
    // Two frames last about 0.033 s, longer than one 0.02 s physics step, so the pieces have been
    // moved by physics before their velocity is read.
    Frames(2);
    for (const auto& piece : obstacle->explosionRigidbodies) {
        EXPECT_FALSE(piece->isKinematic);
        EXPECT_GT(glm::dot(piece->velocity(), crate->transform()->forward()), 1) << "flies along the crate's forward axis";
    }
    // Two frames have already passed since the burst, so this check falls about 0.067 s before the
    // pieces' time is up, and the next one about 0.033 s after it.
    Seconds(Tuning().ObstaclesTimeToDestroy() - 0.1);
    for (const auto& piece : obstacle->explosionRigidbodies) EXPECT_TRUE(piece->gameObject()->activeSelf());
    Seconds(0.1);
    for (const auto& piece : obstacle->explosionRigidbodies) EXPECT_FALSE(piece->gameObject()->activeSelf());
}

TEST_F(RoadActors, ABystanderCrossesHisTileInFortyEightSecondsAndOnceKnockedDownStaysWhereHeFell) {
    // Seeded before Play, because the bystanders are laid while the level loads and starts.
    world->random().Seed(kBystanderSeed);
    Play(kFirstLevel);
    std::vector<Sources::Passerby*> bystanders = world->FindAll<Sources::Passerby>();
    ASSERT_GE(bystanders.size(), 2u) << "the seed lays bystanders";
    Sources::Passerby* walker = bystanders[0];
    EXPECT_FLOAT_EQ(walker->border, 12);
    EXPECT_FLOAT_EQ(walker->speed, 0.5f);
    // After the first frame he stands at 12 - 0.5 / 60, about 11.992, which shows that he starts
    // at the border and walks towards negative x.
    EXPECT_NEAR(walker->transform()->localPosition().x, 12 - 0.5f / 60, 1e-4f) << "laid at 12, one frame walked";
    // The way from 12 to -12 is 24 units, or 48 s at 0.5 a second. After 47.9 s he is near -11.96
    // and still on his first crossing; another 0.2 s takes him past the turn.
    Seconds(47.9);
    // The flag is true while local x is falling and becomes false at the turn.
    EXPECT_TRUE(walker->MoveToRight());
    EXPECT_GT(walker->transform()->localPosition().x, -12);
    EXPECT_TRUE(walker->GetComponent<engine::Animator>()->IsInState("Walk"));
    Seconds(0.2);
    EXPECT_FALSE(walker->MoveToRight()) << "at -12 after 48 s he turns back";

    // A second bystander is used, so the knock-down does not depend on the walker followed above.
    Sources::Passerby* victim = bystanders[1];
    StartReaching();
    PutAtRightHand(victim->gameObject(), 2.5f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return victim->IsDead(); }, 5));
    EXPECT_FALSE(victim->GetComponent<engine::Collider>()->enabled());
    // Noted once he is down. Exact equality five seconds later means that neither walking nor
    // physics has moved him at all.
    const Vec3 fell = victim->transform()->position();
    Seconds(5);
    EXPECT_EQ(victim->transform()->position(), fell);
    EXPECT_TRUE(victim->GetComponent<engine::Animator>()->IsInState("Dead"));
}

// Uses the hand's own "Hit" flag as the witness: it goes on at the first contact and must stay off
// when the hand meets the fallen man again.
TEST_F(RoadActors, APolicemanFallsAtTheFirstContactAndCannotBeHitAgain) {
    Play(kFirstLevel);
    StartReaching();
    // Created without a position, since PutAtRightHand sets it before the next frame runs.
    engine::GameObject* policeman = world->Instantiate(world->resources().Template("templates/props/Policeman"));
    auto* handAnimator = RightHandModel()->GetComponent<engine::Animator>();
    PutAtRightHand(policeman, 2.5f, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return policeman->GetComponent<engine::Animator>()->GetBool("Dead"); }, 5));
    EXPECT_FALSE(policeman->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(handAnimator->GetBool("Hit"));
    // The flag has to clear first; otherwise the check after the second pass could not tell a new
    // hit from the old one.
    Seconds(0.5);
    EXPECT_FALSE(handAnimator->GetBool("Hit"));
    EXPECT_TRUE(policeman->GetComponent<engine::Animator>()->IsInState("Dead"));

    // With his collider disabled by the first fall, being put back at the hand should bring no new
    // contact.
    PutAtRightHand(policeman, 2.5f, 1.0f);  // the hand passes him again
    Seconds(0.2);
    EXPECT_FALSE(handAnimator->GetBool("Hit")) << "no second hit";
    EXPECT_TRUE(policeman->GetComponent<engine::Animator>()->IsInState("Dead"));
}

} // namespace
} // namespace level_run
