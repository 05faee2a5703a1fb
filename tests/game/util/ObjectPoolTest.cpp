// ObjectPool: preparing instances, handing them out in list order, growing, replacing destroyed
// entries, releasing them under the root, and how new instances are laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "UtilTestComponents.h"
#include "engine/app/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "game/util/ObjectPool.h"
#include "support/PrintedName.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using Sources::ObjectPool;

// Loads a pool from scene JSON in a temporary folder, takes and releases instances, and checks
// where they sit and whether they are active. An instance counts as free while it is inactive: Get
// takes the first free entry of the list, activates it, and creates another when none is left. The
// list is prepared by the first frame or by the first Get, whichever comes first, and Create makes
// an instance outside it. The pool's root is observed through its children, which tell how many
// instances exist there and in which order.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to be set before a scene or template is loaded, because their names are looked up
        // under this folder.
        world.app().contentPath = content.Path();
        // The template sits away from the origin, turned, scaled and on layer 5; it sets its own
        // layer 7 when an instance is created.
        content.Write("templates/Bullet.json", R"({"name": "Bullet", "layer": 5, "position": [1, 2, 3],
          "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "components": [{"type": "UtilTestMarker", "id": 1}, {"type": "UtilTestLayerSetter", "layer": 7}]})");
        content.Write("templates/Inactive.json", R"({"name": "Inactive", "active": false})");
    }
    /// Loads a scene with a root "Pool Root" (layer 3, at x = 10), a "Hand" (at y = 5), five
    /// "Crate" objects and a pool of templ with the given further fields.
    ObjectPool* LoadPool(const std::string& fields, const std::string& templ = R"({"template": "templates/Bullet"})") {
        // templ goes in as raw JSON, so the word null gives a pool with no template. fields
        // follows it directly and must be empty or begin with a comma.
        content.Write("scenes/S.json", R"({"objects": [
          {"name": "Pool Root", "layer": 3, "position": [10, 0, 0]},
          {"name": "Hand", "position": [0, 5, 0]},
          {"name": "Crate1"}, {"name": "Crate2"}, {"name": "Crate3"}, {"name": "Crate4"}, {"name": "Crate5"},
          {"name": "Pool", "components": [{"type": "ObjectPool", "_template": )" + templ + fields +
                           R"(}]}]})");
        world.sceneManager().SetBuildList({"scenes/S"});
        world.sceneManager().LoadScene(0);
        // No frame has run yet, so the caller gets the pool before its Start and can test either
        // way of preparing it.
        return world.Find("Pool")->GetComponent<ObjectPool>();
    }
    engine::Transform* PoolRoot() { return world.Find("Pool Root")->transform(); }
    // Returns a copy taken at the time of the call. A list kept from before a Get does not show
    // later instances, which the tests use to tell old from new.
    std::vector<GameObject*> RootChildren() {
        std::vector<GameObject*> out;
        for (engine::Transform* t : PoolRoot()->children()) out.push_back(t->gameObject());
        return out;
    }

    engine::testing::TempFolder content;
    engine::testing::TestWorld world;
};

TEST_F(ObjectPoolTest, BeforeItsFirstFrameThePoolFillsUpWithInactiveInstancesUnderTheRoot) {
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root", "_cacheCount": 3)");
    EXPECT_EQ(pool->Root(), PoolRoot());
    EXPECT_EQ(pool->Template(), world.resources().Template("templates/Bullet"));
    // Loading alone creates nothing; the instances appear with the frame below.
    EXPECT_TRUE(RootChildren().empty());

    world.Frames(1);

    std::vector<GameObject*> idle = RootChildren();
    ASSERT_EQ(idle.size(), 3u);
    for (GameObject* item : idle) {
        EXPECT_EQ(item->name, "Bullet");
        // The template is active, so the pool itself must have switched its prepared instances
        // off.
        EXPECT_FALSE(item->activeSelf());
    }
}

TEST_F(ObjectPoolTest, GetHandsOutFreeInstancesInListOrderThenGrowsWithANewOne) {
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root", "_cacheCount": 3)");
    world.Frames(1);
    std::vector<GameObject*> idle = RootChildren();

    std::vector<GameObject*> got;
    for (int i = 0; i < 4; ++i) got.push_back(pool->Get());

    // The three prepared instances come out in order. All are then active, so the fourth Get finds
    // none free and has to create one.
    EXPECT_EQ(std::vector<GameObject*>(got.begin(), got.begin() + 3), idle);
    ASSERT_NE(got[3], nullptr);
    EXPECT_EQ(std::find(idle.begin(), idle.end(), got[3]), idle.end());
    for (GameObject* item : got) EXPECT_TRUE(item->activeSelf());
    // The instance added by growing is placed under the root like the prepared ones.
    EXPECT_EQ(RootChildren().size(), 4u);

    // A caller gives one back by deactivating it: the next Get hands it out again.
    got[1]->SetActive(false);
    EXPECT_EQ(pool->Get(), got[1]);
}

TEST_F(ObjectPoolTest, TheFirstGetPreparesAPoolThatHasNotHadAFrameYet) {
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root", "_cacheCount": 2)");
    GameObject* first = pool->Get();
    ASSERT_EQ(RootChildren().size(), 2u);
    // Get prepared both entries first and then took the first of them, so the second is still
    // waiting, inactive.
    EXPECT_EQ(first, RootChildren()[0]);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(RootChildren()[1]->activeSelf());

    // Its own Start later prepares nothing more and releases nothing.
    world.Frames(1);
    EXPECT_EQ(RootChildren().size(), 2u);
    EXPECT_TRUE(first->activeSelf());
}

TEST_F(ObjectPoolTest, APreFilledListLargerThanTheCacheCountIsKeptAndNothingIsCreated) {
    // The cache count is a minimum: five entries already satisfy a count of 2, so none are added
    // and none are dropped.
    ObjectPool* pool = LoadPool(
        R"(, "_root": "Pool Root", "_cacheCount": 2, "_items": ["Crate1", "Crate2", "Crate3", "Crate4", "Crate5"])");
    GameObject* crate1 = world.Find("Crate1");
    world.Frames(1);

    std::vector<std::string> names;
    // The crates began as active objects at the top of the scene. Preparing the pool moved them
    // under the root and deactivated them, in list order.
    for (GameObject* item : RootChildren()) {
        names.push_back(item->name);
        EXPECT_FALSE(item->activeSelf());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Crate1", "Crate2", "Crate3", "Crate4", "Crate5"}));
    EXPECT_EQ(pool->Get(), crate1);
}

TEST_F(ObjectPoolTest, EmptySlotsOfAPreFilledListAreFilledWithNewInstancesInPlace) {
    // Slot 0 is null and is filled where it stands, slot 1 keeps its crate, and slot 2 is appended
    // to reach the count of 3.
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root", "_cacheCount": 3, "_items": [null, "Crate2"])");
    world.Frames(1);
    EXPECT_EQ(RootChildren().size(), 3u);

    std::vector<std::string> names;
    // Each Get leaves its instance active, so the next call moves on to the following slot and the
    // names come out in list order.
    for (int i = 0; i < 3; ++i) names.push_back(pool->Get()->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bullet", "Crate2", "Bullet"}));
}

TEST_F(ObjectPoolTest, AnInstanceDestroyedFromOutsideIsReplacedWhereItStood) {
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root", "_cacheCount": 2)");
    world.Frames(1);
    GameObject* first = pool->Get();
    GameObject* second = RootChildren()[1];
    world.Destroy(second);

    // The first entry is in use and the second was destroyed a moment ago, so the pool must notice
    // the dead entry and create a replacement instead of handing it out.
    GameObject* fresh = pool->Get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, second);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->transform()->parent(), PoolRoot());

    // The new instance took the destroyed one's slot: after a release the list is first, fresh.
    world.Frames(1);
    pool->ReleaseAll();
    // List order is checked through Get, since the order of the root's children need not match it
    // once an entry has been replaced.
    EXPECT_EQ(pool->Get(), first);
    EXPECT_EQ(pool->Get(), fresh);
    EXPECT_EQ(RootChildren().size(), 2u);
}

TEST_F(ObjectPoolTest, GetWithAParentMovesTheInstanceKeepingItsWorldPositionAndReleaseAllBringsItBack) {
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root", "_cacheCount": 1)");
    world.Frames(1);
    engine::Transform* hand = world.Find("Hand")->transform();

    GameObject* item = pool->Get(hand);

    EXPECT_EQ(item->transform()->parent(), hand);
    // The instance stood at the root, at x = 10. Keeping that place under a hand at y = 5 makes
    // its local position (10, -5, 0).
    EXPECT_EQ(item->transform()->position(), Vec3(10, 0, 0));
    EXPECT_TRUE(item->activeSelf());

    pool->ReleaseAll();
    EXPECT_EQ(item->transform()->parent(), PoolRoot());
    EXPECT_EQ(item->transform()->position(), Vec3(10, 0, 0));
    EXPECT_FALSE(item->activeSelf());
}

TEST_F(ObjectPoolTest, WithoutARootReleaseAllOnlyDeactivates) {
    ObjectPool* pool = LoadPool(R"(, "_cacheCount": 1)");
    world.Frames(1);
    engine::Transform* hand = world.Find("Hand")->transform();
    GameObject* item = pool->Get(hand);

    pool->ReleaseAll();

    EXPECT_FALSE(item->activeSelf());
    // There is no root to return to, so the instance stays under the parent it was last given.
    EXPECT_EQ(item->transform()->parent(), hand);
}

TEST_F(ObjectPoolTest, TypedGetAnswersTheInstancesComponentOrNothing) {
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root", "_cacheCount": 1)");
    world.Frames(1);
    engine::Transform* hand = world.Find("Hand")->transform();

    utiltest::Marker* marker = pool->Get<utiltest::Marker>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject(), RootChildren()[0]);

    // The only cached instance is already held as marker, so this call makes the pool grow.
    utiltest::Marker* held = pool->Get<utiltest::Marker>(hand);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->transform()->parent(), hand);
    EXPECT_NE(held, marker);

    // No such component: nothing, though an instance was still taken.
    EXPECT_EQ(pool->Get<utiltest::Plain>(), nullptr);
    // Three instances exist by now: marker and the last one are under the root, while held is
    // under the hand.
    EXPECT_EQ(RootChildren().size(), 2u);
}

TEST_F(ObjectPoolTest, APoolWithoutATemplateHandsOutNothing) {
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root", "_cacheCount": 2)", "null");
    world.Frames(1);
    EXPECT_EQ(pool->Get(), nullptr);
    // The typed Get must cope with having no instance to look for a component on.
    EXPECT_EQ(pool->Get<utiltest::Marker>(), nullptr);
    EXPECT_EQ(pool->Create(), nullptr);
    EXPECT_TRUE(RootChildren().empty());
}

// One layer setting of the pool, with or without a root, and the layer the new instance should end
// up on. An expected 7 means the pool left alone what the instance chose for itself.
struct LayerCase {
    const char* layer;
    bool withRoot;
    int expected;
};
// GoogleTest finds this by argument lookup and uses it to print the parameter in place of its raw
// bytes.
void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.layer << (c.withRoot ? " with root" : " without root"); }

// Adding the parameter interface to the ordinary fixture lets the TEST_P bodies use LoadPool and
// PoolRoot as well.
class ObjectPoolLayer : public ObjectPoolTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(ObjectPoolLayer, ANewInstanceGetsTheLayerItsPoolAsksFor) {
    const LayerCase& c = GetParam();
    std::string fields = std::string(R"(, "_layer": ")") + c.layer + "\"";
    if (c.withRoot) fields += R"(, "_root": "Pool Root")";
    ObjectPool* pool = LoadPool(fields);

    GameObject* instance = pool->Create();

    ASSERT_NE(instance, nullptr);
    // Template gives 5 although the instance set 7 on itself, so the pool's choice is applied
    // after the instance's components have run. Root without a root has no layer to copy and falls
    // back to 7.
    EXPECT_EQ(instance->layer, c.expected);
}

// Root's object is on layer 3, the template on 5, and each instance sets 7 on itself when created.
INSTANTIATE_TEST_SUITE_P(Layers, ObjectPoolLayer,
                         ::testing::Values(LayerCase{"None", true, 7}, LayerCase{"None", false, 7},
                                           LayerCase{"Template", true, 5}, LayerCase{"Template", false, 5},
                                           LayerCase{"Root", true, 3}, LayerCase{"Root", false, 7}),
                         engine::testing::PrintedName());

// Two switches, and the local rotation and scale that a new instance should have under them.
struct PoseCase {
    bool templateRotate;
    bool templateScale;
    Quat rotation;
    Vec3 scale;
};
void PrintTo(const PoseCase& c, std::ostream* os) {
    *os << "template rotation " << (c.templateRotate ? "on" : "off") << " scale " << (c.templateScale ? "on" : "off");
}

class ObjectPoolPose : public ObjectPoolTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ObjectPoolPose, ANewInstanceSitsAtTheRootWithTheTemplatesRotationAndScaleOnlyWhenAsked) {
    const PoseCase& c = GetParam();
    ObjectPool* pool = LoadPool(std::string(R"(, "_root": "Pool Root", "_templateRotate": )") +
                                (c.templateRotate ? "true" : "false") + R"(, "_templateScale": )" +
                                (c.templateScale ? "true" : "false"));

    GameObject* instance = pool->Create();

    ASSERT_NE(instance, nullptr);
    engine::Transform* t = instance->transform();
    EXPECT_EQ(t->parent(), PoolRoot());
    // The template's own position (1, 2, 3) is dropped in each case; only rotation and scale can
    // be carried over.
    EXPECT_EQ(t->localPosition(), Vec3(0));
    // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1. Its
    // absolute value is 1 exactly when the two rotations agree.
    EXPECT_NEAR(std::abs(glm::dot(t->localRotation(), c.rotation)), 1.0f, 1e-5f);
    EXPECT_EQ(t->localScale(), c.scale);
    EXPECT_TRUE(instance->activeSelf());
    // Create does not add to the list: preparing the pool releases nothing.
    world.Frames(1);
    EXPECT_TRUE(instance->activeSelf());
}

// Must match the rotation written to Bullet.json in SetUp, 90 degrees about y; change both
// together.
const Quat kTemplateRotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0));

INSTANTIATE_TEST_SUITE_P(Poses, ObjectPoolPose,
                         ::testing::Values(PoseCase{false, false, Quat(1, 0, 0, 0), Vec3(1)},
                                           PoseCase{true, false, kTemplateRotation, Vec3(1)},
                                           PoseCase{false, true, Quat(1, 0, 0, 0), Vec3(2)},
                                           PoseCase{true, true, kTemplateRotation, Vec3(2)}),
                         engine::testing::PrintedName());

TEST_F(ObjectPoolTest, AnInstanceOfAnInactiveTemplateIsActivated) {
    ObjectPool* pool = LoadPool(R"(, "_root": "Pool Root")", R"({"template": "templates/Inactive"})");
    GameObject* instance = pool->Get();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name, "Inactive");
    EXPECT_TRUE(instance->activeSelf());
    // Being active in the tree also needs active parents, so this shows that the root does not
    // hide the instance.
    EXPECT_TRUE(instance->activeInTree());
}

} // namespace
