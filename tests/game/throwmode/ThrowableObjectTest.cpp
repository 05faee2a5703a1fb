// The thrown object: held kinematic and silent, thrown by an impulse, reporting hits, flights
// through trigger volumes and rest, with its speed capped and its way back to the hand.
#include "game/throwmode/ThrowableObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "support/SnippetWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;

// Builds a small physics scene from JSON and turns the ball's three events into text entries in
// one shared log, so tests can check how often something happened and in what order. A test
// usually detaches the ball from the hand, applies a force, steps the world, then reads the log or
// the body's velocity. Detaching moves the ball under Flight, so its later path is Flight/Ball.
// Making it kinematic and attaching it to its default parent are two separate calls that bring it
// back.
class Throwable : public ::testing::Test {
protected:
    /// A ball held in a hand 1 above a floor, a trigger ring ahead of it, a wall behind it.
    Throwable() {
        // The floor's top lies at y = 0 (centre -0.5, height 1), so a ball of radius 0.2 held at y
        // = 1 falls 0.8 before touching it. The ring covers z 1.4 to 1.6, straight ahead of the
        // hand.
        world.Load(R"({"name": "Hand", "position": [0, 1, 0], "children": [
                         {"name": "Ball", "tag": "Player", "components": [
                           {"type": "Rigidbody", "isKinematic": true}, {"type": "SphereCollider", "radius": 0.2},
                           {"type": "Attacher", "_defaultParent": "Hand", "_externalParent": "Flight"},
                           {"type": "ThrowableObject", "_attacher": "Hand/Ball:Attacher", "_maxVelocity": 3}],
                          "children": [{"name": "Tail", "position": [0, 0, -0.5],
                                        "components": [{"type": "Rigidbody", "isKinematic": true, "useGravity": false}]}]}]},
                      {"name": "Flight"},
                      {"name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
                      {"name": "Ring", "position": [0, 1, 1.5], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [2, 2, 0.2]}]},
                      {"name": "Wall", "tag": "WorldBound", "position": [0, 1, -3], "components": [{"type": "BoxCollider", "size": [4, 2, 0.2]}]})");
        ball = world.Get<Sources::ThrowableObject>("Hand/Ball");
        body = world.Get<engine::Rigidbody>("Hand/Ball");
        ball->OnCollisionEnterEvent.Subscribe([this](const engine::Collision& c) { log.push_back("hit " + c.gameObject->name); });
        ball->OnFlewTriggerEvent.Subscribe([this](engine::Collider* c) { log.push_back("through " + c->gameObject()->name); });
        ball->OnMovementStoppedOnCollisionEvent.Subscribe([this](const engine::Collision& c) { log.push_back("rest on " + c.gameObject->name); });
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }

    engine::testing::SnippetWorld world{0.02};
    Sources::ThrowableObject* ball = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<std::string> log;
};

TEST_F(Throwable, HeldItIsKinematicAndRaisesNothing) {
    // Moving the hand carries its child along, so the ball overlaps the ring while still held.
    world.Find("Hand")->transform()->SetPosition({0, 1, 1.5});  // into the ring
    world.Frames(30);
    EXPECT_TRUE(ball->IsKinematic());
    EXPECT_TRUE(log.empty());
}

TEST_F(Throwable, AnImpulseThrowsItWhollyDynamicAndItReportsWhatItFliesThroughAndHits) {
    // This must come before the force: the tail is looked up below Flight two lines on.
    ball->UnAttachToExternalParent();
    ball->AddForce(Vec3(0, 0, 1), 5);  // 5 units a second forward, falling under gravity
    EXPECT_FALSE(ball->IsKinematic());
    EXPECT_FALSE(world.Get<engine::Rigidbody>("Flight/Ball/Tail")->isKinematic);
    world.Frames(2);
    EXPECT_NEAR(body->velocity().z, 5, 0.1f);
    // The ball meets the ring when its centre reaches z = 1.2, about 0.24 s into the flight at 5
    // units a second and before it has dropped to the floor. That is why the ring must be the
    // first entry.
    world.RunSeconds(1.5);
    EXPECT_EQ(Count("through Ring"), 1);
    EXPECT_EQ(Count("hit Floor"), 1);
    EXPECT_EQ(log.front(), "through Ring");
}

TEST_F(Throwable, RestingOnTheFloorItReportsEveryPhysicsStepUntilItIsHeldAgain) {
    ball->UnAttachToExternalParent();
    // A zero force still ends the kinematic hold, so the ball simply drops.
    ball->AddForce(Vec3(0));
    world.RunSeconds(2);
    EXPECT_TRUE(ball->HasStopped());
    const int resting = Count("rest on Floor");
    EXPECT_GT(resting, 10);
    world.Frames(5);
    EXPECT_EQ(Count("rest on Floor"), resting + 5) << "one report per physics step of 0.02 s";
    ball->EnableKinematic(true);
    world.Frames(5);
    EXPECT_EQ(Count("rest on Floor"), resting + 5);
}

TEST_F(Throwable, HoldingItAgainStopsEveryBodyAndPutsItBackInTheHand) {
    ball->UnAttachToExternalParent();
    ball->AddForce(Vec3(0, 2, 2));
    world.Frames(10);
    // The ball is still under Flight here, so the tail's path below holds only until it is
    // attached again.
    ball->EnableKinematic(true);
    EXPECT_EQ(body->velocity(), Vec3(0));
    EXPECT_EQ(body->angularVelocity(), Vec3(0));
    EXPECT_TRUE(world.Get<engine::Rigidbody>("Flight/Ball/Tail")->isKinematic);
    ball->AttachToDefaultParent();
    EXPECT_EQ(ball->transform()->parent(), world.Find("Hand")->transform());
    EXPECT_TRUE(engine::testing::VecNear(ball->transform()->localPosition(), Vec3(0)));
}

TEST_F(Throwable, TheSpeedCapHoldsOnlyWhileItIsOn) {
    ball->UnAttachToExternalParent();
    ball->AddForce(Vec3(0, 0, 8));
    world.Frames(2);
    EXPECT_GT(glm::length(body->velocity()), 7.5f);
    // The velocity is scaled as a whole. Clamping each axis alone would keep the small downward
    // part from gravity and leave the length above 3.
    ball->EnableLimitVelocity(true);
    world.Frames(1);
    EXPECT_NEAR(glm::length(body->velocity()), 3, 1e-3f);
    EXPECT_GT(body->velocity().z, 2.9f) << "in the same direction";
    // A new cap takes effect while the limit is already on, without switching it again.
    ball->SetMaxVelocity(1);
    world.Frames(1);
    EXPECT_NEAR(glm::length(body->velocity()), 1, 1e-3f);
}

} // namespace
