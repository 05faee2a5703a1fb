// Collisions: enter once, stay every step while touching (also once the body sleeps), what the
// Collision says, which pairs collide at all, and contacts ended by deactivation.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/CapsuleCollider.h"

namespace engine::testing {
namespace {

/// The callbacks a receiver heard, one entry per frame: "<frame> <callback>".
std::vector<std::string> Heard(const std::vector<std::string>& lines, const std::string& receiver) {
    // Turns "12 Crate.CollisionEnter(Ground)" into "12 CollisionEnter(Ground)" when asked for
    // Crate. The dot is part of the comparison, so a receiver whose name merely begins with the
    // same letters is not picked up.
    std::vector<std::string> out;
    for (const std::string& line : lines) {
        size_t space = line.find(' ');
        if (line.compare(space + 1, receiver.size() + 1, receiver + ".") == 0)
            out.push_back(line.substr(0, space) + " " + line.substr(space + receiver.size() + 2));
    }
    return out;
}

enum class Shape { Box, Sphere, Capsule };

class Landing : public PhysicsTest, public ::testing::WithParamInterface<Shape> {};

TEST_P(Landing, EntersOnceThenStaysEveryStepWhileResting) {
    GameObject* ground = Ground();
    Log(ground);
    GameObject* crate = Object("Crate", Vec3(0, 1.5f, 0));
    Rigidbody* body = AddBody(crate);
    switch (GetParam()) {
    case Shape::Box: AddBox(crate, Vec3(1)); break;
    case Shape::Sphere: AddSphere(crate, 0.5f); break;
    case Shape::Capsule: crate->AddComponent<CapsuleCollider>()->direction = 2; break;  // lying along z
    }
    ContactLog* log = Log(crate);

    world.Frames(250);  // long enough for the crate to fall asleep on the floor
    EXPECT_TRUE(body->IsSleeping());

    std::vector<std::string> crateHeard = Heard(lines, "Crate");
    ASSERT_GT(crateHeard.size(), 200u);
    // stoi stops at the space, which leaves the frame number. The landing frame is read from the
    // log, and the later entries are counted from it.
    int first = std::stoi(crateHeard[0]);
    EXPECT_EQ(crateHeard[0], std::to_string(first) + " CollisionEnter(Ground)");
    // Frame numbers that rise by one per entry rule out a skipped step, a doubled callback and a
    // second enter, even while the body sleeps.
    for (size_t i = 1; i < crateHeard.size(); ++i)
        ASSERT_EQ(crateHeard[i], std::to_string(first + static_cast<int>(i)) + " CollisionStay(Ground)") << "entry " << i;
    EXPECT_EQ(crateHeard.back(), "250 CollisionStay(Ground)");
    EXPECT_EQ(Heard(lines, "Ground").size(), crateHeard.size());

    // Seen from the crate at the landing: the floor, static, pushing up, coming at it from below.
    const Collision& landing = log->collisions.front();
    EXPECT_EQ(landing.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(landing.rigidbody, nullptr);
    EXPECT_EQ(landing.gameObject, ground);
    EXPECT_NEAR(glm::length(landing.normal - Vec3(0, 1, 0)), 0, 1e-3f);
    EXPECT_NEAR(landing.point.y, 0.5f, 0.02f);
    // The velocity is the other object's as seen from the receiver, so a falling crate sees the
    // floor rise. The box and the sphere drop 0.5 before touching, which gives about sqrt(2 * 9.81
    // * 0.5) = 3.1.
    EXPECT_GT(landing.relativeVelocity.y, 2.0f);
    // The floor's record of the same contact must mirror the crate's: opposite normal, opposite
    // relative velocity, and the crate's body as the other one.
    const Collision& fromFloor = ground->GetComponent<ContactLog>()->collisions.front();
    EXPECT_EQ(fromFloor.rigidbody, body);
    EXPECT_NEAR(glm::length(fromFloor.normal - Vec3(0, -1, 0)), 0, 1e-3f);
    EXPECT_NEAR(glm::length(fromFloor.relativeVelocity + landing.relativeVelocity), 0, 1e-5f);
}

// Supplies the suffix of each test's name, which googletest requires to be unique and free of
// spaces.
std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    switch (info.param) {
    case Shape::Box: return "Box";
    case Shape::Sphere: return "Sphere";
    case Shape::Capsule: return "Capsule";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Shapes, Landing, ::testing::Values(Shape::Box, Shape::Sphere, Shape::Capsule), ShapeName);

TEST_F(PhysicsTest, SolidCollidersWithoutADynamicBodyBetweenThemNeverCollide) {
    GameObject* wall = Object("Wall", Vec3(0));
    AddBox(wall, Vec3(1));
    Log(wall);
    // All three unit cubes overlap: door and gate are each 0.3 from the wall and 0.6 from each
    // other. This covers static against kinematic as well as kinematic against kinematic.
    GameObject* door = Object("Door", Vec3(0.3f, 0, 0));
    AddBody(door, true);
    AddBox(door, Vec3(1));
    Log(door);
    GameObject* gate = Object("Gate", Vec3(-0.3f, 0, 0));
    AddBody(gate, true);
    AddBox(gate, Vec3(1));
    Log(gate);

    world.Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{});
    // The overlap must not push the kinematic door out of place either, nor may gravity move it.
    EXPECT_EQ(door->transform()->position(), Vec3(0.3f, 0, 0));
}

TEST_F(PhysicsTest, DeactivatingABodyEndsItsContactsWithoutCallbacksAndReactivatingEntersAgain) {
    Ground();
    // A unit box centred at y = 1 rests exactly on the floor's top at 0.5, so there is no fall to
    // wait for.
    GameObject* crate = Object("Crate", Vec3(0, 1, 0));
    AddBody(crate);
    AddBox(crate, Vec3(1));
    Log(crate);
    world.Frames(10);
    ASSERT_EQ(Heard(Take(), "Crate").back(), "10 CollisionStay(Ground)");

    crate->SetActive(false);
    world.Frames(5);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    crate->SetActive(true);
    world.Frames(2);
    // Frames 11 to 15 passed while the crate was inactive, so frame 16 is its first step back. It
    // has to be an enter, because the old contact was forgotten.
    EXPECT_EQ(Heard(Take(), "Crate"), (std::vector<std::string>{"16 CollisionEnter(Ground)", "17 CollisionStay(Ground)"}));
}

TEST_F(PhysicsTest, DisablingTheFloorColliderLetsTheRestingBodyFallWithNoMoreCallbacks) {
    GameObject* ground = Ground();
    GameObject* crate = Object("Crate", Vec3(0, 1, 0));
    Rigidbody* body = AddBody(crate);
    AddBox(crate, Vec3(1));
    Log(crate);
    world.Frames(10);
    // Drops the lines of the resting phase, so the check below sees only what comes after the
    // floor is disabled.
    Take();

    ground->GetComponent<Collider>()->SetEnabled(false);
    // A sleeping body would stay hanging in place, so it is woken rather than relying on it still
    // being awake.
    body->WakeUp();
    world.Frames(10);
    EXPECT_EQ(Take(), std::vector<std::string>{});
    EXPECT_NEAR(body->velocity().y, -9.81f * 0.02f * 10, 1e-3f);  // in free fall from the first step on
}

} // namespace
} // namespace engine::testing
