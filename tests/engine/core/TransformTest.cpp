// Transforms: world and local poses through the hierarchy, re-parenting, sibling order, lookups.
#include <functional>

#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace engine::testing {
namespace {


// Builds small hierarchies and compares the poses, links and order read back from them with values
// worked out by hand. Each test gets a fresh world from the fixture and makes objects in it, as
// scene roots when no parent is given. Further down, a transform is replaced by one of a subclass,
// which must take over the links from both parent and child. The last test runs a table of changes
// and uses the change counter to see which transforms each one reaches.
class Transforms : public ::testing::Test {
protected:
    TestWorld world;
    GameObject* Make(const char* name, Transform* parent = nullptr) { return world.CreateObject(name, parent); }
};

TEST_F(Transforms, AChildsWorldPoseComposesItsParentsTranslationRotationAndScale) {
    Transform* parent = Make("P")->transform();
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalEulerAngles({0, 90, 0});
    parent->SetLocalScale({2, 2, 2});
    Transform* child = Make("C", parent)->transform();
    child->SetLocalPosition({0, 0, 1});
    // Local +Z of a parent turned 90° about Y points along world +X; scaled by 2.
    EXPECT_TRUE(VecNear(child->position(), {12, 0, 0}));
    EXPECT_TRUE(VecNear(child->forward(), {1, 0, 0}));
    EXPECT_TRUE(VecNear(child->lossyScale(), {2, 2, 2}));
    // The way back undoes each step in turn: (12, 0, 0) less the parent's position is (2, 0, 0),
    // turned back it is (0, 0, 2), and divided by the scale it is (0, 0, 1).
    EXPECT_TRUE(VecNear(parent->InverseTransformPoint(child->position()), {0, 0, 1}));

    child->SetPosition({10, 4, 0});
    // The new place is (0, 4, 0) from the parent; the turn about Y leaves that as it is, and the
    // scale of 2 halves it.
    EXPECT_TRUE(VecNear(child->localPosition(), {0, 2, 0}));
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
    Transform* a = Make("A")->transform();
    a->SetLocalPosition({5, 0, 0});
    a->SetLocalEulerAngles({0, 180, 0});
    Transform* kept = Make("Kept")->transform();
    kept->SetLocalPosition({1, 2, 3});
    Transform* local = Make("Local")->transform();
    local->SetLocalPosition({1, 2, 3});

    // With true the local pose is recomputed so that the object stays where it is in the world;
    // with false the local numbers stay and the world pose changes.
    kept->SetParent(a, true);
    local->SetParent(a, false);
    EXPECT_TRUE(VecNear(kept->position(), {1, 2, 3}));
    EXPECT_TRUE(VecNear(local->localPosition(), {1, 2, 3}));
    // Turned 180° about Y, local +X maps to world −X: (5 − 1, 2, −3).
    EXPECT_TRUE(VecNear(local->position(), {4, 2, -3}));
    EXPECT_EQ(kept->parent(), a);
    EXPECT_EQ(a->childCount(), 2);

    // A null parent makes the object a root of the active scene again.
    kept->SetParent(nullptr, true);
    EXPECT_TRUE(VecNear(kept->position(), {1, 2, 3}));
    EXPECT_EQ(kept->gameObject()->scene(), world.activeScene());
}

TEST_F(Transforms, AnObjectCannotBecomeAChildOfItsOwnDescendant) {
    Transform* a = Make("A")->transform();
    Transform* b = Make("B", a)->transform();
    // Accepting this would close a loop of parents, and a walk up to the root would never end. The
    // call leaves both links as they were.
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), a);
}

TEST_F(Transforms, SiblingOrderCanBeChangedAndMovingToLastPutsAnObjectAtTheEnd) {
    Transform* p = Make("P")->transform();
    Transform* x = Make("X", p)->transform();
    Transform* y = Make("Y", p)->transform();
    Transform* z = Make("Z", p)->transform();
    x->SetAsLastSibling();
    EXPECT_EQ(p->children(), (std::vector<Transform*>{y, z, x}));
    // The order is now y, z, x; moving z to index 0 pushes y to 1, and x stays at 2.
    z->SetSiblingIndex(0);
    EXPECT_EQ(p->children(), (std::vector<Transform*>{z, y, x}));
    EXPECT_EQ(x->GetSiblingIndex(), 2);

    Transform* root2 = Make("R2")->transform();
    // Roots have an order too, kept by the scene. P was created first, so R2 is at the front only
    // if the move worked.
    root2->SetAsFirstSibling();
    EXPECT_EQ(world.activeScene()->rootObjects().front(), root2->gameObject());
}

TEST_F(Transforms, FindWalksNamePathsAndReparentingMovesActivation) {
    GameObject* player = Make("Player");
    GameObject* hand = Make("LeftHand", player->transform());
    Make("Trigger", hand->transform());
    // The path begins with a child of the transform asked, whereas a path given to the world
    // begins with the root's own name.
    EXPECT_EQ(player->transform()->Find("LeftHand/Trigger")->gameObject()->name, "Trigger");
    EXPECT_EQ(player->transform()->Find("LeftHand/Missing"), nullptr);
    EXPECT_EQ(world.Find("Player/LeftHand/Trigger")->name, "Trigger");
    // A bare name is matched at any depth: Trigger is two levels below the root.
    EXPECT_EQ(world.Find("Trigger")->name, "Trigger");

    GameObject* off = Make("Off");
    off->SetActive(false);
    // The hand's own active flag is not touched; it becomes inactive through its new parent.
    // Trigger, one level further down, is then no longer found.
    hand->transform()->SetParent(off->transform());
    EXPECT_FALSE(hand->activeInTree());
    EXPECT_EQ(world.Find("Trigger"), nullptr);
}

TEST_F(Transforms, LookAtTurnsForwardTowardsTheTarget) {
    Transform* t = Make("T")->transform();
    t->SetLocalPosition({1, 0, 1});
    t->LookAt({1, 0, 5});
    EXPECT_TRUE(VecNear(t->forward(), {0, 0, 1}));
    // From (1, 0, 1) the target lies at an offset of (-4, 0, 0), so forward becomes (-1, 0, 0),
    // and up must not tilt.
    t->LookAt({-3, 0, 1});
    EXPECT_TRUE(VecNear(t->forward(), {-1, 0, 0}));
    EXPECT_TRUE(VecNear(t->up(), {0, 1, 0}));
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

class WideTransform : public Transform {
public:
    float width = 0;
};

TEST(TransformReplacement, AddingATransformSubclassReplacesThePlainOneKeepingPoseAndLinks) {
    TestWorld world;
    GameObject* parent = world.CreateObject("P");
    GameObject* go = world.CreateObject("Go", parent->transform());
    GameObject* child = world.CreateObject("Child", go->transform());
    go->transform()->SetLocalPosition({1, 2, 3});
    // Ownership passes to the object, and the cast restores the type known from the argument. The
    // new transform takes the old one's place, so the component count below stays at 1.
    auto* wide = static_cast<WideTransform*>(go->AddComponent(std::make_unique<WideTransform>()));
    EXPECT_EQ(go->transform(), wide);
    EXPECT_EQ(go->components().size(), 1u);
    EXPECT_EQ(wide->localPosition(), Vec3(1, 2, 3));
    EXPECT_EQ(wide->parent(), parent->transform());
    EXPECT_EQ(parent->transform()->GetChild(0), wide);
    EXPECT_EQ(child->transform()->parent(), wide);
    world.Frames(2);  // the world's lists point at the new transform
    world.Destroy(go);
    world.Frames(1);
    // Destroying the object must also take the replaced transform out of its parent's list of
    // children.
    EXPECT_EQ(parent->transform()->childCount(), 0);
}

struct Change {
    const char* what;
    // A std::function rather than a plain function pointer, because the two re-parenting entries
    // capture spare.
    std::function<void(Transform&)> make;
};

TEST_F(Transforms, EveryChangeOfAPoseOrParentIsSeenBelowItButNotAboveOrBeside) {
    Transform* spare = Make("Spare")->transform();
    // Spare and Top share the default pose, so keeping Middle's world pose while moving it between
    // them alters none of its numbers. The change of parent alone has to count as a change.
    const Change changes[] = {
        {"local position", [](Transform& t) { t.SetLocalPosition({1, 2, 3}); }},
        {"local rotation", [](Transform& t) { t.SetLocalRotation(Euler({0, 30, 0})); }},
        {"local euler angles", [](Transform& t) { t.SetLocalEulerAngles({10, 0, 0}); }},
        {"local scale", [](Transform& t) { t.SetLocalScale({2, 2, 2}); }},
        {"world position", [](Transform& t) { t.SetPosition({4, 0, 0}); }},
        {"world rotation", [](Transform& t) { t.SetRotation(Euler({0, 0, 45})); }},
        {"translate", [](Transform& t) { t.Translate({0, 1, 0}); }},
        {"rotate", [](Transform& t) { t.Rotate({0, 5, 0}); }},
        {"look at", [](Transform& t) { t.LookAt({7, 7, 7}); }},
        {"parent, world pose kept", [&](Transform& t) { t.SetParent(spare); }},
        {"parent, local pose kept", [&](Transform& t) { t.SetParent(spare, false); }},
    };
    for (const Change& change : changes) {
        // A new tree for each entry, so every change starts from the default pose and from under
        // Top, whatever the entries before it did.
        Transform* top = Make("Top")->transform();
        Transform* middle = Make("Middle", top)->transform();
        Transform* below = Make("Below", middle)->transform();
        Transform* beside = Make("Beside", top)->transform();
        // Read after the tree is built, so the stamps from creation are not above it and a greater
        // one can only come from the change made next.
        const uint64_t read = Transform::ChangeCount();
        change.make(*middle);
        EXPECT_GT(middle->ChangedAt(), read) << change.what;
        EXPECT_GT(below->ChangedAt(), read) << change.what;
        EXPECT_LE(top->ChangedAt(), read) << change.what;
        EXPECT_LE(beside->ChangedAt(), read) << change.what;
    }
}

} // namespace
} // namespace engine::testing
