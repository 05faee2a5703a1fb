// Triggers: one OnTriggerBegin per entry to both sides, whatever moves; nothing from colliders that
// do not take part; destroying the other side inside the callback.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::testing {
namespace {

// Checks when trigger contacts are reported, to whom and how often. Objects made with Log write
// each callback into a shared list, prefixed with a count that goes up with the steps, and Take
// hands that list over for comparison. The tests therefore fix the step of an entry as well as its
// receiver, and an extra callback fails them too. Contacts are started by moving an object, by
// letting a silenced one take part again, or by adding a new one, and ended by leaving,
// destruction or unloading a scene.
enum class BodyKind { None, Kinematic, Dynamic };
// What one object of the pair brings along: a trigger or a solid collider, and which body, if any.
struct Side {
    bool trigger;
    BodyKind body;
};
struct MoverCase {
    const char* name;
    Side standing;
    Side mover;
};

class TriggerEntry : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {
protected:
    // Builds one side as a logging unit box. Gravity is off so that a dynamic body stays at the
    // height where the test puts it between moves.
    GameObject* Make(const std::string& name, Vec3 position, Side side) {
        GameObject* go = Object(name, position);
        if (side.body != BodyKind::None) {
            Rigidbody* body = AddBody(go, side.body == BodyKind::Kinematic);
            body->useGravity = false;
        }
        AddBox(go, Vec3(1), side.trigger);
        Log(go);
        return go;
    }
};

TEST_P(TriggerEntry, FiresOncePerEntryOnBothSidesAndAgainAfterLeavingAndComingBack) {
    const MoverCase& c = GetParam();
    Make("Standing", Vec3(0), c.standing);
    GameObject* mover = Make("Mover", Vec3(-3, 0, 0), c.mover);

    // The unit boxes touch while the mover is within 1 of the origin. That gives entries in frames
    // 2 and 6, with the moves inside (frames 3, 4 and 7) adding nothing and the stop at 3 ending
    // the first contact.
    const float path[] = {-3, 0, 0.2f, 0, 3, 0, 0.1f};
    for (float x : path) {
        mover->transform()->SetPosition(Vec3(x, 0, 0));
        world.Frames(1);
    }

    EXPECT_EQ(Take(), (std::vector<std::string>{"2 Standing.TriggerEnter(Mover)", "2 Mover.TriggerEnter(Standing)",
                                                "6 Standing.TriggerEnter(Mover)", "6 Mover.TriggerEnter(Standing)"}));
}

// Static in these names means having no Rigidbody. The static flag is not set, so two such objects
// are still paired when one of them is moved by its transform.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerEntry,
    ::testing::Values(MoverCase{"StaticColliderThroughStaticTrigger", {true, BodyKind::None}, {false, BodyKind::None}},
                      MoverCase{"KinematicBodyThroughStaticTrigger", {true, BodyKind::None}, {false, BodyKind::Kinematic}},
                      MoverCase{"StaticColliderThroughKinematicTrigger", {true, BodyKind::Kinematic}, {false, BodyKind::None}},
                      MoverCase{"DynamicBodyThroughStaticTrigger", {true, BodyKind::None}, {false, BodyKind::Dynamic}},
                      MoverCase{"StaticTriggerOverStaticCollider", {false, BodyKind::None}, {true, BodyKind::None}},
                      MoverCase{"KinematicTriggerOverStaticCollider", {false, BodyKind::None}, {true, BodyKind::Kinematic}},
                      MoverCase{"TriggerThroughTrigger", {true, BodyKind::None}, {true, BodyKind::None}}),
    [](const ::testing::TestParamInfo<MoverCase>& info) { return std::string(info.param.name); });

// What the silencing functions may touch: both objects and the world's physics, which is held by
// reference and so must outlive the pair.
struct Pair {
    GameObject* trigger;
    GameObject* mover;
    PhysicsWorld& physics;
};
// A way to keep a contact from being reported, with the step that takes it back. The same test
// body runs for each.
struct SilenceCase {
    const char* name;
    std::function<void(Pair&)> silence;
    std::function<void(Pair&)> undo;
};

class SilentTrigger : public PhysicsTest, public ::testing::WithParamInterface<SilenceCase> {};

TEST_P(SilentTrigger, FiresNothingUntilTheColliderTakesPartAgain) {
    GameObject* trigger = Object("Trigger", Vec3(0));
    AddBox(trigger, Vec3(1), true);
    Log(trigger);
    // The mover overlaps the trigger from the start and never moves, so only silence and undo can
    // decide whether an entry is reported.
    GameObject* mover = Object("Mover", Vec3(0.25f, 0, 0));
    AddBody(mover, true);
    AddSphere(mover, 0.5f);
    Log(mover);
    Pair pair{trigger, mover, world.physics()};

    // This comes before the first frame, or the contact would already have begun.
    GetParam().silence(pair);
    world.Frames(3);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    GetParam().undo(pair);
    world.Frames(2);
    // Three silent frames make the entry fall in the fourth. Either side may be told first, but
    // each only once over the two frames.
    EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("4 Trigger.TriggerEnter(Mover)", "4 Mover.TriggerEnter(Trigger)"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SilentTrigger,
    ::testing::Values(
        SilenceCase{"TriggerColliderDisabled", [](Pair& p) { p.trigger->GetComponent<Collider>()->SetEnabled(false); },
                    [](Pair& p) { p.trigger->GetComponent<Collider>()->SetEnabled(true); }},
        SilenceCase{"OtherColliderDisabled", [](Pair& p) { p.mover->GetComponent<Collider>()->SetEnabled(false); },
                    [](Pair& p) { p.mover->GetComponent<Collider>()->SetEnabled(true); }},
        SilenceCase{"OtherObjectInactive", [](Pair& p) { p.mover->SetActive(false); }, [](Pair& p) { p.mover->SetActive(true); }},
        SilenceCase{"OtherBodyDisabled", [](Pair& p) { p.mover->GetComponent<Rigidbody>()->SetEnabled(false); },
                    [](Pair& p) { p.mover->GetComponent<Rigidbody>()->SetEnabled(true); }},
        SilenceCase{"OtherBodyDetectsNoCollisions", [](Pair& p) { p.mover->GetComponent<Rigidbody>()->detectCollisions = false; },
                    [](Pair& p) { p.mover->GetComponent<Rigidbody>()->detectCollisions = true; }},
        SilenceCase{"LayersIgnoreEachOther",
                    [](Pair& p) {
                        // The layers stay at 8 and 9 afterwards. The undo only lifts the rule,
                        // with the arguments swapped, which works because the pair has no order.
                        p.trigger->layer = 8;
                        p.mover->layer = 9;
                        p.physics.IgnoreLayerCollision(8, 9);
                    },
                    [](Pair& p) { p.physics.IgnoreLayerCollision(9, 8, false); }}),
    [](const ::testing::TestParamInfo<SilenceCase>& info) { return std::string(info.param.name); });

// The victim spans x = 0.1 to 0.9 and so touches both the trigger, which ends at 0.5, and the
// bystander, which starts at 0.8. These two do not touch each other, so any word from the
// bystander would be about the destroyed victim.
TEST_F(PhysicsTest, DestroyingTheOtherObjectInsideOnTriggerEnterSkipsItsCallbacksAndEndsItsContacts) {
    GameObject* trigger = Object("Trigger", Vec3(0));
    AddBox(trigger, Vec3(1), true);
    Log(trigger)->onTriggerEnter = [this](Collider* other) { world.Destroy(other->gameObject()); };
    Log(trigger);  // a second listener on the same object hears nothing once the other side is gone
    GameObject* victim = Object("Victim", Vec3(0.5f, 0, 0));
    AddSphere(victim, 0.4f);
    Log(victim);
    GameObject* bystander = Object("Bystander", Vec3(1.2f, 0, 0));  // a trigger touching the victim only
    AddSphere(bystander, 0.4f, true);
    Log(bystander);
    // The reference turns false once the object is gone, so the test can ask without using the raw
    // pointer.
    Ref<GameObject> victimRef(victim);

    world.Step(5 * Step);  // one frame of five physics steps: the victim is out of the later four too
    EXPECT_EQ(Take(), std::vector<std::string>{"1 Trigger.TriggerEnter(Victim)"});
    EXPECT_FALSE(victimRef);

    world.Frames(3);
    EXPECT_EQ(Take(), std::vector<std::string>{});
}

TEST_F(PhysicsTest, UnloadingASceneTakesItsCollidersOutWhileTheRestCarriesOn) {
    GameObject* keeper = Object("Keeper", Vec3(0));
    AddBox(keeper, Vec3(1), true);
    Log(keeper);
    // Being persistent keeps the trigger in the world when the active scene is removed below. The
    // visitor belongs to that scene and goes with it.
    world.MakePersistent(keeper);
    AddSphere(Object("Visitor", Vec3(0.3f, 0, 0)), 0.5f);
    world.Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"1 Keeper.TriggerEnter(Visitor)"});

    world.RemoveScene(world.activeScene());
    // Frames 2 and 3 must stay silent: the first is not a new entry, and the visitor's going is
    // not reported. The newcomer's entry then falls in frame 4.
    world.Frames(2);
    EXPECT_EQ(Take(), std::vector<std::string>{});

    AddSphere(Object("Newcomer", Vec3(-0.3f, 0, 0)), 0.5f);
    world.Frames(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"4 Keeper.TriggerEnter(Newcomer)"});
}

} // namespace
} // namespace engine::testing
