// Rigid bodies: gravity, resting on static colliders, forces by mode, drag, kinematic switches,
// colliders on children, kinematic moves and sleep.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

// Checks how bodies move, step by step, against values worked out by hand. The two constants
// restate the world's default gravity and step length, so after n free steps a body must have the
// speed G * Dt * n. Most tests create a body and a collider, run whole frames and read velocity
// and position back. Fields such as isKinematic are written directly between frames and must take
// effect in the next step, while forces and MovePosition are requests that wait for it.
constexpr float G = 9.81f;
constexpr float Dt = 0.02f;

TEST_F(PhysicsTest, ADynamicBodyFallsUnderGravityStepByStep) {
    GameObject* ball = Object("Ball", Vec3(0, 100, 0));
    Rigidbody* body = AddBody(ball);
    AddSphere(ball, 0.5f);

    // The velocity is checked after each step, up to 4.905 downwards after 25. The drop is then
    // 9.81 * 0.0004 * 325 = 1.2753, whereas the exact curve gives 1.2263. The tolerance of 0.001
    // tells the two apart.
    for (int n = 1; n <= 25; ++n) {
        world.Frames(1);
        ASSERT_NEAR(body->velocity().y, -G * Dt * static_cast<float>(n), 1e-4f) << "after step " << n;
    }
    // Semi-implicit Euler: the position moves by the new velocity each step.
    EXPECT_NEAR(ball->transform()->position().y, 100 - G * Dt * Dt * 25 * 26 / 2, 1e-3f);
    EXPECT_EQ(body->velocity().x, 0);
}

TEST_F(PhysicsTest, ADynamicBoxComesToRestOnAStaticBox) {
    Ground();
    GameObject* crate = Object("Crate", Vec3(0, 3, 0));
    Rigidbody* body = AddBody(crate);
    AddBox(crate, Vec3(1));

    // Three seconds are ample: the fall of 2 units takes about 0.64 seconds, and the rest is for
    // settling.
    world.Frames(150);

    EXPECT_NEAR(crate->transform()->position().y, 0.5f + 0.5f, 0.01f);
    EXPECT_NEAR(glm::length(body->velocity()), 0, 0.01f);
    // Comparing the whole position also catches a crate that slid or was pushed sideways on
    // landing.
    EXPECT_NEAR(glm::length(crate->transform()->position() - Vec3(0, 1, 0)), 0, 0.01f);
}

// One way of pushing a body. The push and mass go in, and expected holds the velocity that the
// mode's rule gives after a single step.
struct PushCase {
    const char* name;
    ForceMode mode;
    Vec3 push;
    float mass;
    Vec3 expected;  // velocity after one step
};

class Push : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(Push, ChangesTheVelocityByTheModesRuleAndActsForOneStepOnly) {
    const PushCase& c = GetParam();
    GameObject* puck = Object("Puck", Vec3(0));
    Rigidbody* body = AddBody(puck, false, c.mass);
    body->useGravity = false;
    AddBox(puck, Vec3(1));
    // The body takes part in one step at rest before it is pushed, so the result does not depend
    // on its first entry into the simulation.
    world.Frames(1);

    body->AddForce(c.push, c.mode);
    world.Frames(1);
    EXPECT_NEAR(glm::length(body->velocity() - c.expected), 0, 1e-5f);
    // Two more steps must leave the velocity alone, so the push was used up and not applied again.
    // The distance covers all three steps: the impulse case moves 0.5 * 0.02 * 3 = 0.03.
    world.Frames(2);
    EXPECT_NEAR(glm::length(body->velocity() - c.expected), 0, 1e-5f);
    EXPECT_NEAR(puck->transform()->position().x, c.expected.x * Dt * 3, 1e-4f);
}

// Impulse divides by mass, 2 / 4 = 0.5. Force divides by mass and acts over the step, 10 / 2 *
// 0.02 = 0.1. VelocityChange is taken as it is, and Acceleration only over the step, 5 * 0.02 =
// 0.1. The masses 7 and 9 in the last two would show up if mass were wrongly used.
INSTANTIATE_TEST_SUITE_P(Modes, Push,
                         ::testing::Values(PushCase{"Impulse", ForceMode::Impulse, Vec3(2, 0, 0), 4, Vec3(0.5f, 0, 0)},
                                           PushCase{"Force", ForceMode::Force, Vec3(10, 0, 0), 2, Vec3(10.0f / 2 * Dt, 0, 0)},
                                           PushCase{"VelocityChange", ForceMode::VelocityChange, Vec3(3, 0, 1), 7, Vec3(3, 0, 1)},
                                           PushCase{"Acceleration", ForceMode::Acceleration, Vec3(5, 0, 0), 9, Vec3(5 * Dt, 0, 0)}),
                         [](const ::testing::TestParamInfo<PushCase>& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ForcesOnAKinematicBodyAreIgnored) {
    GameObject* post = Object("Post", Vec3(0));
    Rigidbody* body = AddBody(post, true);
    AddBox(post, Vec3(1));
    body->AddForce(Vec3(100, 0, 0), ForceMode::Impulse);
    world.Frames(3);
    EXPECT_EQ(post->transform()->position(), Vec3(0));
    EXPECT_EQ(body->velocity(), Vec3(0));
}

// With drag 2 and a step of 0.02 each step divides by 1.04: 10 becomes 9.615, then 9.246.
// Exponential damping would give 9.608 after the first step, which the tolerance rejects.
TEST_F(PhysicsTest, LinearDragDividesTheVelocityByOnePlusDragTimesTheStep) {
    GameObject* puck = Object("Puck", Vec3(0));
    Rigidbody* body = AddBody(puck);
    body->useGravity = false;
    body->drag = 2;
    AddBox(puck, Vec3(1));
    body->SetVelocity(Vec3(10, 0, 0));

    world.Frames(1);
    EXPECT_NEAR(body->velocity().x, 10 / (1 + 2 * Dt), 1e-4f);
    world.Frames(1);
    EXPECT_NEAR(body->velocity().x, 10 / ((1 + 2 * Dt) * (1 + 2 * Dt)), 1e-4f);
}

TEST_F(PhysicsTest, AKinematicBodyHoldsStillUntilItIsMadeDynamicThenFalls) {
    GameObject* piece = Object("Piece", Vec3(0, 10, 0));
    Rigidbody* body = AddBody(piece, true);
    AddBox(piece, Vec3(0.5f));
    world.Frames(10);
    EXPECT_EQ(piece->transform()->position(), Vec3(0, 10, 0));

    body->isKinematic = false;
    world.Frames(5);
    // Only the five steps since the switch count. The ten kinematic ones must not have stored up
    // any speed.
    EXPECT_NEAR(body->velocity().y, -G * Dt * 5, 1e-4f);
    EXPECT_LT(piece->transform()->position().y, 10);
}

// The part rides from x = 6 to -4 with its holder. Leaving the parent must keep that world place,
// and the fall must start there, not at a place remembered from before the ride.
TEST_F(PhysicsTest, AKinematicChildMadeDynamicAfterLeavingItsParentFallsFromWhereItWas) {
    GameObject* holder = Object("Holder", Vec3(5, 10, 0));
    GameObject* part = Object("Part", Vec3(1, 0, 0), holder);
    Rigidbody* body = AddBody(part, true);
    AddBox(part, Vec3(0.5f));
    world.Frames(2);
    holder->transform()->SetPosition(Vec3(-5, 10, 0));  // the kinematic part rides along
    world.Frames(2);

    part->transform()->SetParent(nullptr);
    body->isKinematic = false;
    world.Frames(3);

    EXPECT_NEAR(part->transform()->position().x, -4, 1e-5f);
    EXPECT_NEAR(body->velocity().y, -G * Dt * 3, 1e-4f);
    EXPECT_EQ(holder->transform()->position(), Vec3(-5, 10, 0));
}

// The owner is looked up through the hierarchy and must be right straight after each change, as no
// frame runs between moving the part and asking. With no body above it the answer is null, and a
// body on the part itself counts too.
TEST_F(PhysicsTest, AColliderBelongsToTheBodyAboveItWhereverItIsMovedInTheHierarchy) {
    GameObject* first = Object("First", Vec3(0, 10, 0));
    Rigidbody* firstBody = AddBody(first);
    GameObject* second = Object("Second", Vec3(5, 10, 0));
    Rigidbody* secondBody = AddBody(second, true);
    GameObject* part = Object("Part", Vec3(0), first);
    Collider* box = AddBox(part, Vec3(0.5f));
    EXPECT_EQ(box->attachedRigidbody(), firstBody);
    world.Frames(1);
    part->transform()->SetParent(second->transform());
    EXPECT_EQ(box->attachedRigidbody(), secondBody);
    part->transform()->SetParent(nullptr);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Rigidbody* own = AddBody(part);
    EXPECT_EQ(box->attachedRigidbody(), own);
}

TEST_F(PhysicsTest, DestroyingTheRigidbodyLeavesItsColliderStaticWhereTheBodyWas) {
    GameObject* crate = Object("Crate", Vec3(0, 10, 0));
    Rigidbody* body = AddBody(crate);
    AddBox(crate, Vec3(1));
    world.Frames(10);
    world.Destroy(body);
    world.Frames(1);
    // The place is read only after the frame that follows the destruction, so the crate's last
    // movement is included. From here on it must match exactly.
    Vec3 where = crate->transform()->position();
    EXPECT_LT(where.y, 10);
    world.Frames(10);

    EXPECT_EQ(crate->transform()->position(), where);
    EXPECT_EQ(crate->GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // The ball shows that the collider is still solid: it starts 2 above and must stop 1 above,
    // half a box plus its own radius.
    GameObject* ball = Object("Ball", where + Vec3(0, 2, 0));
    AddBody(ball);
    AddSphere(ball, 0.5f);
    world.Frames(100);
    EXPECT_NEAR(ball->transform()->position().y, where.y + 1, 0.01f);
}

TEST_F(PhysicsTest, AColliderOnAChildOfABodyMovesWithTheBodyAndReportsToBothObjects) {
    Ground();
    GameObject* cart = Object("Cart", Vec3(0, 5, 0));
    AddBody(cart);
    Log(cart);
    GameObject* wheel = Object("Wheel", Vec3(0, -1, 0), cart);
    AddBox(wheel, Vec3(1));
    Log(wheel);

    world.Frames(200);

    // The child's box sits on the floor; the body's own object is one unit above it.
    EXPECT_NEAR(wheel->transform()->position().y, 1.0f, 0.01f);
    EXPECT_NEAR(cart->transform()->position().y, 2.0f, 0.01f);
    std::optional<RaycastHit> hit = world.physics().Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, wheel->GetComponent<Collider>());
    EXPECT_NEAR(hit->point.y, 1.5f, 0.01f);
    std::vector<std::string> heard = Take();
    ASSERT_GE(heard.size(), 3u);
    // The leading number depends on when the cart lands, so it is cut off at the first space. The
    // collider's own object hears of the contact before the object that holds the body.
    EXPECT_EQ(heard[0].substr(heard[0].find(' ')), " Wheel.CollisionEnter(Ground)");
    EXPECT_EQ(heard[1].substr(heard[1].find(' ')), " Cart.CollisionEnter(Ground)");
}

TEST_F(PhysicsTest, MovePositionCarriesAKinematicBodyThereInTheNextStepAndPushesWhatIsInTheWay) {
    GameObject* pusher = Object("Pusher", Vec3(0));
    Rigidbody* body = AddBody(pusher, true);
    AddBox(pusher, Vec3(1));
    GameObject* crate = Object("Crate", Vec3(1.2f, 0, 0));
    Rigidbody* crateBody = AddBody(crate);
    crateBody->useGravity = false;
    AddBox(crate, Vec3(1));

    body->MovePosition(Vec3(0.25f, 0, 0));
    // The call alone moves nothing. The step carries the body there, and the position must then
    // match the target exactly.
    EXPECT_EQ(pusher->transform()->position(), Vec3(0));
    world.Frames(1);
    EXPECT_EQ(pusher->transform()->position(), Vec3(0.25f, 0, 0));
    // At x = 0.25 the pusher's face is at 0.75, already past the crate's face at 0.7. Two frames
    // follow this second move, so the body must also stop at its target and not carry on.
    body->MovePosition(Vec3(0.5f, 0, 0));
    world.Frames(2);

    EXPECT_EQ(pusher->transform()->position(), Vec3(0.5f, 0, 0));
    EXPECT_GT(crateBody->velocity().x, 1.0f);
}

TEST_F(PhysicsTest, ABodyAtRestFallsAsleepAndSleepAndWakeUpStopAndRestartIt) {
    Ground();
    GameObject* crate = Object("Crate", Vec3(0, 1, 0));
    Rigidbody* body = AddBody(crate);
    AddBox(crate, Vec3(1));
    // A tenth of a second is too short to count as rest, even for a crate placed exactly on the
    // ground.
    world.Frames(5);
    EXPECT_FALSE(body->IsSleeping());
    world.Frames(200);
    EXPECT_TRUE(body->IsSleeping());

    GameObject* ball = Object("Ball", Vec3(5, 50, 5));
    Rigidbody* falling = AddBody(ball);
    AddSphere(ball, 0.5f);
    world.Frames(5);
    falling->Sleep();
    // The height is read one frame after Sleep, so only movement after that would fail the exact
    // comparison below.
    world.Frames(1);
    float y = ball->transform()->position().y;
    world.Frames(10);
    EXPECT_TRUE(falling->IsSleeping());
    EXPECT_EQ(ball->transform()->position().y, y);

    falling->WakeUp();
    world.Frames(3);
    EXPECT_FALSE(falling->IsSleeping());
    // The speed counts from the waking alone, 3 steps. The five steps fallen before Sleep have
    // been forgotten.
    EXPECT_NEAR(falling->velocity().y, -G * Dt * 3, 1e-4f);
}

} // namespace
} // namespace engine::testing
