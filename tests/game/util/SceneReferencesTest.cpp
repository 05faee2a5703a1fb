// SceneReferences: what a scene's directory collects, how lookups answer, and that it publishes
// itself as Game::References.
#include <gtest/gtest.h>

#include <vector>

#include "UtilTestComponents.h"
#include "engine/app/World.h"
#include "engine/data/SceneManager.h"
#include "game/app/Game.h"
#include "game/util/SceneReferencePointer.h"
#include "game/util/SceneReferences.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace {

using Sources::Game;
using Sources::SceneReferencePointer;
using Sources::SceneReferences;
using utiltest::Marker;
using utiltest::OtherMarker;
using utiltest::Plain;

// Loads a small scene from a temporary folder, takes the directory component from it and asks that
// directory for components by type. The scene mixes listed and unlisted objects, a null slot, a
// child and an unmarked component, so each rule of collection has something to leave out. The
// published reference is static and outlives a test, so it is reset before the scene loads and
// again afterwards. Marker ids stand in for pointers, which makes order visible in a failure
// message.
class SceneReferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::References.Reset();
        // The content path has to point at the temporary folder, and the scene file has to be
        // written there, before LoadScene looks for it.
        world.app().contentPath = content.Path();
        // The directory lists First, an empty slot, then Second; Third is not listed.
        content.Write("scenes/Level.json", R"({"objects": [
          {"name": "Directory", "components": [{"type": "SceneReferences", "_objects": ["First", null, "Second"]}]},
          {"name": "First", "components": [{"type": "UtilTestPlain"}, {"type": "UtilTestMarker", "id": 1},
                                           {"type": "SceneReferencePointer"}],
           "children": [{"name": "Child", "components": [{"type": "UtilTestMarker", "id": 9}]}]},
          {"name": "Second", "components": [{"type": "UtilTestMarker", "id": 2}, {"type": "UtilTestOtherMarker"},
                                            {"type": "UtilTestMarker", "id": 3}]},
          {"name": "Third", "components": [{"type": "UtilTestMarker", "id": 4}]}
        ]})");
        world.sceneManager().SetBuildList({"scenes/Level"});
        world.sceneManager().LoadScene(0);
        directory = world.Find("Directory")->GetComponent<SceneReferences>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(directory, nullptr);
    }
    void TearDown() override { Game::References.Reset(); }

    static std::vector<int> Ids(const std::vector<Marker*>& markers) {
        std::vector<int> ids;
        for (Marker* m : markers) ids.push_back(m->id);
        return ids;
    }
    std::vector<int> AllMarkerIds() const {
        std::vector<Marker*> markers;
        directory->GetAll(markers);
        return Ids(markers);
    }

    engine::testing::TempFolder content;
    // Members are destroyed in reverse order, so the world goes before the folder it loaded its
    // content from.
    engine::testing::TestWorld world;
    SceneReferences* directory = nullptr;
};

TEST_F(SceneReferencesTest, CreatingTheDirectoryPublishesItAsTheGamesReferences) {
    // No frame has run since the load, so publishing cannot wait for the first update.
    EXPECT_EQ(Game::References.Get(), directory);
}

TEST_F(SceneReferencesTest, MarkedComponentsOfTheListedObjectsAreCollectedInListAndComponentOrder) {
    // Not the child of First (9), not the unlisted Third (4).
    EXPECT_EQ(AllMarkerIds(), (std::vector<int>{1, 2, 3}));

    Marker* first = nullptr;
    // With several matches, Get answers with the earliest collected one.
    EXPECT_TRUE(directory->Get(first));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 1);

    SceneReferencePointer* pointer = nullptr;
    EXPECT_TRUE(directory->Get(pointer));
    EXPECT_EQ(pointer, world.Find("First")->GetComponent<SceneReferencePointer>());
    std::vector<OtherMarker*> others;
    EXPECT_TRUE(directory->GetAll(others));
    EXPECT_EQ(others, (std::vector<OtherMarker*>{world.Find("Second")->GetComponent<OtherMarker>()}));
}

TEST_F(SceneReferencesTest, ATypeWithNothingCollectedAnswersFalseWithNoComponentAndAnEmptyList) {
    // Plain is on a listed object but is not marked, so it was never collected.
    Plain* plain = world.Find("First")->GetComponent<Plain>();
    ASSERT_NE(plain, nullptr);
    // The pointer goes in non-null on purpose: a failed lookup has to overwrite it with null, not
    // leave the old value.
    EXPECT_FALSE(directory->Get(plain));
    EXPECT_EQ(plain, nullptr);

    // The list starts with one entry to show that GetAll empties it even when it finds nothing.
    std::vector<Plain*> all{nullptr};
    EXPECT_FALSE(directory->GetAll(all));
    EXPECT_TRUE(all.empty());
}

TEST_F(SceneReferencesTest, DestroyedComponentsAreSkippedByBothLookups) {
    Marker* first = nullptr;
    directory->Get(first);
    // Only the component is destroyed, not its object, and no frame runs before the next lookups.
    // They must notice the destroyed entry themselves, since the collected list still dates from
    // the load.
    world.Destroy(first);

    Marker* found = nullptr;
    EXPECT_TRUE(directory->Get(found));
    EXPECT_EQ(found->id, 2);
    EXPECT_EQ(AllMarkerIds(), (std::vector<int>{2, 3}));

    // Destroying the object takes both remaining markers, 2 and 3, with it. Third still has its
    // marker 4, but it was never listed, so nothing is left to find.
    world.Destroy(world.Find("Second"));
    world.Frames(1);
    EXPECT_FALSE(directory->Get(found));
    EXPECT_TRUE(AllMarkerIds().empty());
}

TEST_F(SceneReferencesTest, ComponentsAddedAfterCollectionAreNotSeen) {
    // The new marker sits on a listed object, yet 5 does not appear: lookups answer from what was
    // collected at creation and do not search the objects again.
    world.Find("First")->AddComponent<Marker>()->id = 5;
    EXPECT_EQ(AllMarkerIds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(SceneReferencesTest, ALaterDirectoryReplacesTheFirstAsTheGamesReferences) {
    engine::GameObject* host = world.CreateObject("Second directory");
    // Adding the component is enough to publish it, and the last one created wins.
    auto* second = host->AddComponent<SceneReferences>();
    EXPECT_EQ(Game::References.Get(), second);

    // With nothing listed it collects nothing; the first directory still answers on its own.
    Marker* marker = nullptr;
    EXPECT_FALSE(second->Get(marker));
    EXPECT_TRUE(directory->Get(marker));
}

} // namespace
