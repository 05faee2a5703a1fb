// The world's physics: templates kept out, gravity and layer settings, scale,
// queries, designer data from a scene file, and bad designer values.
#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

// Checks the world's physics through what a caller can see: settings read back, ray and sphere
// queries, body movement and logged errors. The tests share a pattern: build objects with the
// fixture's helpers, run a fixed number of frames, then compare positions, hits or the list of
// events that Take returns. Some tests query with no frame in between, which requires queries to
// use the present transforms and not those of the last step. Expected heights are worked out from
// box sizes, with the ground's top at y = 0.5.
TEST_F(PhysicsTest, AWorldsPhysicsFallsAtEarthsGravityUnlessTold) {
    EXPECT_EQ(world.physics().gravity(), Vec3(0, -9.81f, 0));
}

// The coin and the trigger share the origin, so a coin that took part would be reported at once.
// The ray leaves triggers out, which makes the coin the only thing it could hit before the copy
// exists.
TEST_F(PhysicsTest, ATemplateWithCollidersStaysOutAndItsInstancesTakePart) {
    GameObject* trigger = Object("Trigger", Vec3(0));
    AddBox(trigger, Vec3(1), true);
    Log(trigger);
    GameObject* original = world.CreateDetached("Coin");
    original->AddComponent<SphereCollider>()->radius = 0.5f;
    original->AddComponent<Rigidbody>()->useGravity = false;

    world.Frames(3);
    EXPECT_EQ(Take(), std::vector<std::string>{});
    EXPECT_FALSE(world.physics().Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0), 10, PhysicsWorld::AllLayers, false));

    GameObject* copy = world.Instantiate(original, Vec3(0.2f, 0, 0), QuatIdentity());
    world.Frames(2);
    // Three frames ran without an event, so the copy's entry belongs to the fourth. The list holds
    // one entry after two frames, so the fifth must not repeat it.
    EXPECT_EQ(Take(), std::vector<std::string>{"4 Trigger.TriggerEnter(Coin)"});
    std::optional<RaycastHit> hit = world.physics().Raycast(Vec3(0.2f, 5, 0), Vec3(0, -1, 0), 10, PhysicsWorld::AllLayers, false);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, copy->GetComponent<Collider>());
}

// Ten steps of 0.02 make 0.2 seconds, so gravity (1, -2, 0) must give the velocity (0.2, -0.4, 0).
// The sideways part shows that gravity is a full vector and not just a strength along y.
TEST_F(PhysicsTest, GravityCanBeChanged) {
    world.physics().SetGravity(Vec3(1, -2, 0));
    GameObject* ball = Object("Ball", Vec3(0));
    Rigidbody* body = AddBody(ball);
    AddSphere(ball, 0.5f);
    world.Frames(10);
    EXPECT_NEAR(glm::length(body->velocity() - Vec3(1, -2, 0) * 0.2f), 0, 1e-5f);
}

TEST_F(PhysicsTest, BodiesOnLayersThatIgnoreEachOtherPassThrough) {
    PhysicsWorld& physics = world.physics();
    physics.IgnoreLayerCollision(3, 4);
    // The pair is unordered: ignoring 3 with 4 must also read back as 4 with 3.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(4, 3));
    // Layers run from 0 to 31. 32 and -1 lie just outside, and either argument may be the bad one.
    EXPECT_THROW(physics.IgnoreLayerCollision(3, 32), ArgumentError);
    EXPECT_THROW(physics.IgnoreLayerCollision(-1, 0), ArgumentError);
    Ground()->layer = 3;
    GameObject* ghost = Object("Ghost", Vec3(-2, 2, 0));
    ghost->layer = 4;
    AddBody(ghost);
    AddBox(ghost, Vec3(1));
    GameObject* crate = Object("Crate", Vec3(2, 2, 0));
    crate->layer = 5;
    AddBody(crate);
    AddBox(crate, Vec3(1));

    // In 1.2 seconds a free fall covers about 7 units, which takes the ghost from y = 2 well below
    // the ground. The crate on layer 5 is the control: it must stop at 1, the ground's top plus
    // half its own height.
    world.Frames(60);
    EXPECT_LT(ghost->transform()->position().y, -1);
    EXPECT_NEAR(crate->transform()->position().y, 1, 0.01f);
}

TEST_F(PhysicsTest, CollidersFollowTheObjectsScaleAlsoWhenItChanges) {
    GameObject* parent = Object("Parent", Vec3(0));
    parent->transform()->SetLocalScale(Vec3(2));
    GameObject* block = Object("Block", Vec3(0, 1, 0), parent);
    AddBox(block, Vec3(1, 1, 1));  // world: 2 units on a side, centred at y = 2
    PhysicsWorld& physics = world.physics();

    // No frame has run yet, so the query itself must see a collider that was only just added. The
    // box spans y = 1 to 3, so a ray from 10 meets it at 3 after 7 units.
    std::optional<RaycastHit> hit = physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3, 1e-4f);
    EXPECT_NEAR(hit->distance, 7, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - Vec3(0, 1, 0)), 0, 1e-5f);

    // The parent's scale multiplies the child's: 2 * 3 * 1 is 6 units tall, or y = -1 to 5. Again
    // no frame runs before the query.
    block->transform()->SetLocalScale(Vec3(1, 3, 1));  // now 6 units tall around y = 2
    hit = physics.Raycast(Vec3(0, 10, 0), Vec3(0, -1, 0));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 5, 1e-4f);
}

TEST_F(PhysicsTest, StaticCollidersMovedByCodeAreFoundWhereTheyAreNow) {
    GameObject* tile = Object("Tile", Vec3(0));
    AddBox(tile, Vec3(1));
    PhysicsWorld& physics = world.physics();
    // The frame lets physics place the tile at the origin first. The move after it has no frame
    // before the rays, so a query that relied on the last step would still find the tile at x = 0.
    world.Frames(1);
    tile->transform()->SetPosition(Vec3(10, 0, 0));

    EXPECT_FALSE(physics.Raycast(Vec3(0, 5, 0), Vec3(0, -1, 0)));
    EXPECT_TRUE(physics.Raycast(Vec3(10, 5, 0), Vec3(0, -1, 0)));
}

// The moved object is two levels above the box and the middle one never changes, so a change must
// be noticed through an ancestor that did not itself move. Every case is run with a bare collider
// and with a kinematic body, eight runs in all. The old place must be empty afterwards, or a stale
// shape was left behind.
TEST_F(PhysicsTest, CollidersAndKinematicBodiesFollowEveryMoveOfAnAncestorAndOnlyThat) {
    // Each case moves the grandparent of a 1-unit box (at x = 2 below it) so the box ends at x = 12.
    struct Move {
        const char* what;
        std::function<void(Transform&, Transform& elsewhere)> make;
    };
    // Each way leads to x = 12: 10 + 2 for the position, 14 - 2 after the half turn about y, 2 * 6
    // for the scale, and 10 + 2 under the new parent, where passing false keeps the local
    // position. The scaled box is also 6 wide, x = 9 to 15, which still leaves x = 2 clear.
    const Move moves[] = {
        {"position", [](Transform& t, Transform&) { t.SetPosition(Vec3(10, 0, 0)); }},
        {"rotation",
         [](Transform& t, Transform&) {
             t.SetLocalPosition(Vec3(14, 0, 0));
             t.SetLocalEulerAngles(Vec3(0, 180, 0));
         }},
        {"scale", [](Transform& t, Transform&) { t.SetLocalScale(Vec3(6, 1, 1)); }},
        {"parent", [](Transform& t, Transform& elsewhere) { t.SetParent(&elsewhere, false); }},
    };
    for (bool kinematic : {false, true})
        for (const Move& move : moves) {
            SCOPED_TRACE(std::string(move.what) + (kinematic ? ", kinematic body" : ", collider"));
            GameObject* elsewhere = Object("Elsewhere", Vec3(10, 0, 0));
            GameObject* top = Object("Top", Vec3(0));
            GameObject* middle = Object("Middle", Vec3(0), top);
            GameObject* box = Object("Box", Vec3(2, 0, 0), middle);
            AddBox(box, Vec3(1));
            if (kinematic) AddBody(box, true);
            world.Frames(2);
            // This must hold before the move, otherwise the later miss at x = 2 would prove
            // nothing.
            ASSERT_TRUE(world.physics().Raycast(Vec3(2, 5, 0), Vec3(0, -1, 0)));

            move.make(*top->transform(), *elsewhere->transform());
            world.Frames(1);
            std::optional<RaycastHit> hit = world.physics().Raycast(Vec3(12, 5, 0), Vec3(0, -1, 0));
            EXPECT_TRUE(hit && hit->collider->gameObject() == box);
            EXPECT_FALSE(world.physics().Raycast(Vec3(2, 5, 0), Vec3(0, -1, 0)));
            // All runs use the same places in one world, so both trees are removed and a frame is
            // run before the next case. In the parent case top already hangs under elsewhere by
            // now.
            for (GameObject* go : {top, elsewhere}) world.Destroy(go);
            world.Frames(1);
        }
}

// Seen from y = 10, the tops lie at distances 3.5 (Mist), 6.5 (High) and 9.5 (Low). Each case
// takes away the nearer ones by mask, trigger flag or reach and names what is left.
TEST_F(PhysicsTest, RaycastFindsTheNearestColliderItIsAllowedToSee) {
    GameObject* low = Object("Low", Vec3(0, 0, 0));
    AddBox(low, Vec3(1));
    GameObject* high = Object("High", Vec3(0, 3, 0));
    high->layer = 2;
    AddBox(high, Vec3(1));
    GameObject* mist = Object("Mist", Vec3(0, 6, 0));
    AddBox(mist, Vec3(1), true);
    PhysicsWorld& physics = world.physics();
    const Vec3 from(0, 10, 0);
    const Vec3 down(0, -2, 0);  // any length

    struct Case {
        unsigned mask;
        bool triggers;
        float maxDistance;
        const char* expected;  // nullptr: nothing
    };
    // The reaches 6.6 and 6.4 stand on either side of High's 6.5: the first just gets there, the
    // second finds nothing. The last case lets triggers in but masks for layer 2, so the nearer
    // Mist is passed over.
    const Case cases[] = {
        {PhysicsWorld::AllLayers, true, 100, "Mist"}, {PhysicsWorld::AllLayers, false, 100, "High"},
        {~(1u << 2), false, 100, "Low"},              {PhysicsWorld::AllLayers, false, 6.6f, "High"},
        {PhysicsWorld::AllLayers, false, 6.4f, nullptr}, {1u << 2, true, 100, "High"},
    };
    for (const Case& c : cases) {
        std::optional<RaycastHit> hit = physics.Raycast(from, down, c.maxDistance, c.mask, c.triggers);
        // A miss is the expected result here, so the loop goes on before the hit or the null name
        // is used.
        if (!c.expected) {
            EXPECT_FALSE(hit) << "mask " << c.mask << " reach " << c.maxDistance;
            continue;
        }
        ASSERT_TRUE(hit) << c.expected;
        EXPECT_EQ(hit->collider->gameObject()->name, c.expected);
        // The direction is 2 long, yet distances are in world units: High is 6.5 away, not 3.25.
        EXPECT_NEAR(hit->distance, 10 - hit->point.y, 1e-4f);
    }
}

// The query sphere covers x = 1.5 to 3.5. Arm spans 2.5 to 3.5 and Close 1.5 to 2.5, while Distant
// starts at 8.5. Arm comes first because it was added first, and the result names the child's own
// collider, not the body above it.
TEST_F(PhysicsTest, OverlapSphereListsWhatItTouchesInEntryOrder) {
    GameObject* body = Object("Body", Vec3(0, 0, 0));
    AddBody(body)->useGravity = false;
    GameObject* arm = Object("Arm", Vec3(3, 0, 0), body);
    AddSphere(arm, 0.5f);
    GameObject* distant = Object("Distant", Vec3(9, 0, 0));
    AddBox(distant, Vec3(1));
    GameObject* close = Object("Close", Vec3(2, 0, 0));
    AddBox(close, Vec3(1), true);
    PhysicsWorld& physics = world.physics();

    std::vector<Collider*> found = physics.OverlapSphere(Vec3(2.5f, 0, 0), 1);
    EXPECT_EQ(found, (std::vector<Collider*>{arm->GetComponent<Collider>(), close->GetComponent<Collider>()}));
    EXPECT_EQ(physics.OverlapSphere(Vec3(2.5f, 0, 0), 1, PhysicsWorld::AllLayers, false), std::vector<Collider*>{arm->GetComponent<Collider>()});
}

TEST_F(PhysicsTest, ColliderAndBodyFieldsLoadFromASceneFile) {
    SceneLoader loader(world, world.resources(), "scenes/Drop.json");
    loader.BuildScene(Json::parse(R"({"objects": [
      {"name": "Floor", "position": [0, 0, 0], "components": [{"type": "BoxCollider", "size": [10, 1, 10]}]},
      {"name": "Ball", "position": [0, 4, 0], "components": [
        {"type": "Rigidbody", "mass": 2, "drag": 0, "useGravity": true, "isKinematic": false, "detectCollisions": true},
        {"type": "SphereCollider", "radius": 0.25, "center": [0, 0.25, 0]}]},
      {"name": "Pill", "position": [3, 4, 0], "components": [
        {"type": "Rigidbody", "angularDrag": 1},
        {"type": "CapsuleCollider", "radius": 0.5, "height": 3, "direction": 0, "isTrigger": false}]}
    ]})"),
                      "Drop");
    // References are resolved before the loader gives up its roots, and each root then goes live
    // in the active scene before the first frame.
    loader.ResolveReferences();
    for (GameObject* root : loader.Release()) world.GoLive(root, world.activeScene());

    world.Frames(200);
    // The sphere's bottom is at the ball's origin, which rests on the floor's top.
    EXPECT_NEAR(world.Find("Ball")->transform()->position().y, 0.5f, 0.01f);
    EXPECT_EQ(world.Find("Ball")->GetComponent<Rigidbody>()->mass, 2);
    // Direction 0 lays the pill along x, so its centre rests one radius, 0.5, above the floor's
    // top. Standing up with height 3 it would rest at 0.5 + 1.5 = 2.
    EXPECT_NEAR(world.Find("Pill")->transform()->position().y, 0.5f + 0.5f, 0.01f);  // lying along x
}

TEST_F(PhysicsTest, BadDesignerValuesAreReportedWithTheObjectAndStillWork) {
    // The capture is set up before any bad value exists, so an error is counted whether it is
    // raised on adding or on stepping.
    LogCapture capture;
    GameObject* pill = Object("Pill", Vec3(0));
    pill->AddComponent<CapsuleCollider>()->direction = 5;
    GameObject* feather = Object("Feather", Vec3(0, 5, 0));
    Rigidbody* body = AddBody(feather, false, 0);
    AddSphere(feather, -0.5f);

    world.Frames(2);

    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 3u);  // once each, not every step
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "CapsuleCollider on 'Pill': direction 5 is not 0 (x), 1 (y) or 2 (z)"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "SphereCollider on 'Feather': radius -0.5"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Rigidbody on 'Feather': mass 0 is not a positive number"));
    EXPECT_LT(body->velocity().y, 0);
    // The ray starts at y = 3, below the feather that has hardly left y = 5, so only the pill can
    // be hit.
    std::optional<RaycastHit> hit = world.physics().Raycast(Vec3(0, 3, 0), Vec3(0, -1, 0), 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1, 1e-4f);  // the capsule stands along y: 2 tall
}

} // namespace
} // namespace engine::testing
