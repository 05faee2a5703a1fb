// Templates: prototypes that never go live, instances copied from them (with overrides), nested
// templates, and references into and out of instances.
#include <gtest/gtest.h>

#include "support/TempFolder.h"
#include "DataTestComponents.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Fixture for the template tests: it writes a Tile template with references inside itself and to a
// second template, and the tests then copy it directly or through scene files. Most checks compare
// pointers, to tell whether a reference leads into the copy, the prototype or some other object.
class Templates : public ::testing::Test {
protected:
    void SetUp() override {
        world.app().contentPath = content.Path();
        content.Write("templates/Other.json", R"({"name": "Other"})");
        // A tile whose mover points inside the tile and at another template.
        content.Write("templates/Tile.json", R"({"name": "Tile", "tag": "Tile", "position": [0, 0, 5],
          "components": [{"type": "TestMover", "speed": 3, "targetObject": "Tile/Arm", "targetTransform": "Tile/Arm/Hand",
                          "targetComponent": "Tile/Arm:TestTarget", "original": {"template": "templates/Other"}}],
          "children": [{"name": "Arm", "components": [{"type": "TestTarget", "hits": 5}],
                        "children": [{"name": "Hand"}]}]})");
    }
    // Writes the text as a one-scene build list and loads it at once. Further templates that the
    // scene uses must be written before this is called.
    Scene* LoadScene(const std::string& json) {
        content.Write("scenes/S.json", json);
        world.sceneManager().SetBuildList({"scenes/S"});
        return world.sceneManager().LoadScene(0);
    }
    // The path starts below the object and leaves out its own name: "Arm/Hand" here, where the
    // JSON references write "Tile/Arm/Hand". Gives null when nothing is found there.
    static GameObject* Child(GameObject* go, const char* path) {
        Transform* t = go->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    TempFolder content;
    TestWorld world;
};

TEST_F(Templates, ATemplateIsLoadedOnceAndNeverGoesLive) {
    GameObject* tile = world.resources().Template("templates/Tile");
    ASSERT_NE(tile, nullptr);
    // A second request returns the same prototype rather than reading the file into a new one.
    // References to a template rely on this, since they are compared by pointer.
    EXPECT_EQ(world.resources().Template("templates/Tile"), tile);
    EXPECT_FALSE(tile->IsLive());
    EXPECT_EQ(tile->scene(), nullptr);
    // The prototype has a TestMover, yet a search of the world must not find it, because the
    // prototype belongs to no scene.
    EXPECT_EQ(world.FindFirst<TestMover>(true), nullptr);
    EXPECT_EQ(world.resources().TemplatePathOf(tile), "templates/Tile");
    // Its own references point into the prototype.
    auto* mover = tile->GetComponent<TestMover>();
    EXPECT_EQ(mover->targetObject.Get(), Child(tile, "Arm"));
}

TEST_F(Templates, InstantiateCopiesFieldsAndPointsReferencesInsideTheTreeAtTheCopy) {
    GameObject* tile = world.resources().Template("templates/Tile");
    // The copy is live although its source is not. References that led into the prototype's tree
    // are moved to the matching object in the copy; left alone, they would make one tile act on
    // the shared prototype.
    GameObject* copy = world.Instantiate(tile);

    EXPECT_TRUE(copy->IsLive());
    EXPECT_EQ(copy->tag, "Tile");
    EXPECT_EQ(copy->transform()->localPosition(), Vec3(0, 0, 5));
    auto* mover = copy->GetComponent<TestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->speed, 3);
    EXPECT_EQ(mover->targetObject.Get(), Child(copy, "Arm"));
    EXPECT_EQ(mover->targetTransform.Get(), Child(copy, "Arm/Hand")->transform());
    EXPECT_EQ(mover->targetComponent.Get(), Child(copy, "Arm")->GetComponent<TestTarget>());
    EXPECT_EQ(mover->targetComponent->hits, 5);
    // A reference outside the tree stays: here, at another template.
    EXPECT_EQ(mover->original.Get(), world.resources().Template("templates/Other"));
}

TEST_F(Templates, InstancesInASceneTakeOverridesExtraComponentsAndChildren) {
    // Override keys are paths below the instance's root: "" is the root itself, "Arm" an object,
    // "Arm:TestTarget" a component on it and ":TestMover" a component on the root. They go by the
    // template's names, so "Arm/Hand" and "Arm:TestTarget" still apply although another entry
    // renames Arm to Limb. References elsewhere in the scene use the new names, as Watcher does
    // with "Tile1/Limb".
    Scene* scene = LoadScene(R"({"objects": [
      {"name": "Anchor"},
      {"template": "templates/Tile", "name": "Tile1", "position": [1, 0, 0], "active": true,
       "overrides": {"": {"tag": "Big"}, "Arm": {"name": "Limb", "scale": [3, 3, 3]}, "Arm/Hand": {"active": false},
                     "Arm:TestTarget": {"hits": 9}, ":TestMover": {"speed": 11, "enabled": false, "targetTransform": "Anchor"}},
       "components": [{"type": "TestTarget", "hits": 1}],
       "children": [{"name": "Extra"}]},
      {"template": "templates/Tile"},
      {"name": "Watcher", "components": [{"type": "TestMover", "targetComponent": "Tile1/Limb:TestTarget",
                                          "targetObject": "Tile1/Extra"}]}
    ]})");
    // The roots keep the file's order: Anchor, Tile1, the plain tile, Watcher. The indices below
    // depend on it.
    ASSERT_EQ(scene->rootCount(), 4);
    GameObject* tile1 = scene->rootObjects()[1];
    GameObject* plain = scene->rootObjects()[2];
    EXPECT_EQ(tile1->name, "Tile1");
    EXPECT_EQ(tile1->tag, "Big");
    EXPECT_EQ(tile1->transform()->localPosition(), Vec3(1, 0, 0));
    GameObject* limb = Child(tile1, "Limb");
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(limb->transform()->localScale(), Vec3(3));
    EXPECT_FALSE(Child(tile1, "Limb/Hand")->activeSelf());
    // The template's 5 is replaced by the override's 9, on this instance alone.
    EXPECT_EQ(limb->GetComponent<TestTarget>()->hits, 9);
    auto* mover = tile1->GetComponent<TestMover>();
    EXPECT_EQ(mover->speed, 11);
    EXPECT_FALSE(mover->enabled());
    EXPECT_EQ(mover->targetTransform.Get(), scene->rootObjects()[0]->transform());  // an override pointing outside
    EXPECT_EQ(mover->targetObject.Get(), limb);                                    // the template's own, re-pointed
    // Counts components on the root alone. The one found is the extra from "components" with 1
    // hit; the one on Limb with 9 is not included.
    EXPECT_EQ(tile1->GetComponents<TestTarget>().size(), 1u);
    EXPECT_EQ(tile1->GetComponent<TestTarget>()->hits, 1);
    EXPECT_NE(Child(tile1, "Extra"), nullptr);

    // The second instance and the prototype keep the template's values.
    EXPECT_EQ(plain->name, "Tile");
    EXPECT_EQ(plain->tag, "Tile");
    // Still the 5 from the file: overrides on Tile1 must not write through to the prototype or to
    // a later copy.
    EXPECT_EQ(Child(plain, "Arm")->GetComponent<TestTarget>()->hits, 5);
    EXPECT_EQ(plain->GetComponent<TestMover>()->targetObject.Get(), Child(plain, "Arm"));
    GameObject* prototype = world.resources().Template("templates/Tile");
    EXPECT_EQ(Child(prototype, "Arm")->GetComponent<TestTarget>()->hits, 5);
    EXPECT_EQ(prototype->tag, "Tile");

    // Paths in the scene reach into instances.
    auto* watcher = scene->rootObjects()[3]->GetComponent<TestMover>();
    // Limb and Extra exist under these names only once Tile1's overrides and extra children are
    // applied, so the scene's references have to be resolved after that.
    EXPECT_EQ(watcher->targetComponent.Get(), limb->GetComponent<TestTarget>());
    EXPECT_EQ(watcher->targetObject.Get(), Child(tile1, "Extra"));
}

TEST_F(Templates, TheStaticMemberReachesEveryObjectBelowItInTheFileOrTheTemplate) {
    // Three cases: a plain tree marked at its root; an instance marked as a whole, with one object
    // taken out again by an override; and an instance marked from Arm downwards by an override.
    Scene* scene = LoadScene(R"({"objects": [
      {"name": "Street", "static": true, "children": [{"name": "House", "children": [{"name": "Door"}]}]},
      {"template": "templates/Tile", "static": true, "overrides": {"Arm/Hand": {"static": false}},
       "children": [{"name": "Extra"}]},
      {"template": "templates/Tile", "overrides": {"Arm": {"static": true}}}
    ]})");
    ASSERT_EQ(scene->rootCount(), 3);
    GameObject* street = scene->rootObjects()[0];
    GameObject* tile = scene->rootObjects()[1];
    GameObject* plain = scene->rootObjects()[2];
    EXPECT_TRUE(street->isStatic());
    EXPECT_TRUE(Child(street, "House/Door")->isStatic());
    EXPECT_TRUE(tile->isStatic());
    EXPECT_TRUE(Child(tile, "Arm")->isStatic());
    EXPECT_TRUE(Child(tile, "Extra")->isStatic());
    EXPECT_FALSE(Child(tile, "Arm/Hand")->isStatic());  // the override is read after the instance's own member
    // The override on Arm spreads down to Hand but not up to the root.
    EXPECT_FALSE(plain->isStatic());
    EXPECT_TRUE(Child(plain, "Arm")->isStatic());
    EXPECT_TRUE(Child(plain, "Arm/Hand")->isStatic());
    // Marking instances leaves the shared prototype unmarked, otherwise later tiles would come out
    // static as well.
    EXPECT_FALSE(world.resources().Template("templates/Tile")->isStatic());
}

TEST_F(Templates, TemplatesNestAndATemplateRootMayItselfBeAnInstance) {
    // Row holds two tiles and refers into the second by a path that starts at its own root.
    // Right's hits are overridden to 2 inside the template, while Left keeps the tile's 5.
    content.Write("templates/Row.json", R"({"name": "Row",
      "components": [{"type": "TestMover", "targetComponent": "Row/Right/Arm:TestTarget"}],
      "children": [{"template": "templates/Tile", "name": "Left", "position": [-1, 0, 0]},
                   {"template": "templates/Tile", "name": "Right", "overrides": {"Arm:TestTarget": {"hits": 2}}}]})");
    // The root here is itself a Tile instance with a new name and scale. It also has a Row as an
    // extra child, so tiles lie at two depths.
    content.Write("templates/BigTile.json", R"({"template": "templates/Tile", "name": "BigTile", "scale": [2, 2, 2],
      "children": [{"template": "templates/Row"}]})");
    // The override path passes through the nested instance Left to its Arm, changing hits from 5
    // to 7. Row1 is also renamed, which must not break the template's reference written as
    // "Row/Right/Arm:TestTarget".
    Scene* scene = LoadScene(R"({"objects": [
      {"template": "templates/Row", "name": "Row1", "overrides": {"Left/Arm:TestTarget": {"hits": 7}}},
      {"template": "templates/BigTile"}]})");

    GameObject* row = scene->rootObjects()[0];
    EXPECT_EQ(Child(row, "Left/Arm")->GetComponent<TestTarget>()->hits, 7);
    EXPECT_EQ(Child(row, "Right/Arm")->GetComponent<TestTarget>()->hits, 2);
    EXPECT_EQ(Child(row, "Left")->transform()->localPosition(), Vec3(-1, 0, 0));
    EXPECT_EQ(row->GetComponent<TestMover>()->targetComponent.Get(), Child(row, "Right/Arm")->GetComponent<TestTarget>());
    // The tile's own reference stays within its own tile after two levels of copying. It must lead
    // neither to Right's Arm nor to a prototype.
    EXPECT_EQ(Child(row, "Left")->GetComponent<TestMover>()->targetObject.Get(), Child(row, "Left/Arm"));

    GameObject* big = scene->rootObjects()[1];
    EXPECT_EQ(big->name, "BigTile");
    EXPECT_EQ(big->transform()->localScale(), Vec3(2));
    // The TestMover comes from Tile, the template behind the root, and its target must be
    // BigTile's own Arm.
    EXPECT_EQ(big->GetComponent<TestMover>()->targetObject.Get(), Child(big, "Arm"));
    // The 2 set inside Row is kept when Row is nested in another template.
    EXPECT_EQ(Child(big, "Row/Right/Arm")->GetComponent<TestTarget>()->hits, 2);
}

TEST_F(Templates, ATemplateMayReferToItselfAndToTemplatesThatReferBack) {
    // Spawner refers to itself and to Echo, and Echo refers back. Loading can end only if a
    // template still being loaded can already be referred to; a loader that finished each file
    // first would go round forever.
    content.Write("templates/Spawner.json", R"({"name": "Spawner",
      "components": [{"type": "TestMover", "original": {"template": "templates/Spawner"}, "others": [{"template": "templates/Echo"}]}]})");
    content.Write("templates/Echo.json", R"({"name": "Echo", "components": [{"type": "TestMover", "original": {"template": "templates/Spawner"}}]})");
    GameObject* spawner = world.resources().Template("templates/Spawner");
    GameObject* echo = world.resources().Template("templates/Echo");
    auto* mover = spawner->GetComponent<TestMover>();
    EXPECT_EQ(mover->original.Get(), spawner);
    ASSERT_EQ(mover->others.size(), 1u);
    // Echo was reached through Spawner's list before or besides the direct request, and both must
    // give one prototype.
    EXPECT_EQ(mover->others[0].Get(), echo);
    EXPECT_EQ(echo->GetComponent<TestMover>()->original.Get(), spawner);
}

} // namespace
} // namespace engine::testing
