// Finding objects and components: on self, in children, in ancestors, and across the world.
#include <gtest/gtest.h>

#include "engine/app/World.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

// Builds small object trees in a TestWorld and compares what component and object queries return
// with the pointers given at creation. Marker and Other differ by type alone, while Implementer
// can also be asked for through Interface. Steps within a test build on each other: objects are
// deactivated, destroyed or made persistent between queries, and the expected answers follow that
// state. A destroyed object drops out of lookups at once, before a frame has run to free it.
struct Marker : Component {};
struct Other : Component {};
// Not a Component itself, so a query for it can match only through a component that also derives
// from it.
struct Interface {
    virtual ~Interface() = default;
    virtual int Value() const = 0;
};
struct Implementer : Component, Interface {
    int Value() const override { return 42; }
};

TEST(Lookups, ComponentsAreFoundOnSelfInChildrenAndInTheNearestAncestor) {
    TestWorld world;
    GameObject* root = world.CreateObject("Root");
    GameObject* mid = world.CreateObject("Mid", root->transform());
    GameObject* leaf = world.CreateObject("Leaf", mid->transform());
    auto* rootMarker = root->AddComponent<Marker>();
    auto* leafMarker = leaf->AddComponent<Marker>();
    auto* impl = mid->AddComponent<Implementer>();

    // The search upwards starts at the object itself: leaf gets its own marker although root has
    // one too, while mid has none and goes on to root.
    EXPECT_EQ(leaf->GetComponentInParent<Marker>(), leafMarker);
    EXPECT_EQ(mid->GetComponentInParent<Marker>(), rootMarker);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), leafMarker);
    EXPECT_EQ(root->GetComponentInChildren<Interface>()->Value(), 42);
    EXPECT_EQ(leaf->GetComponentInParent<Interface>(), static_cast<Interface*>(impl));
    EXPECT_EQ(root->GetComponentsInChildren<Marker>().size(), 2u);
    EXPECT_EQ(root->GetComponent<Other>(), nullptr);

    leaf->SetActive(false);
    // An inactive object is passed over unless the query is given true.
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(mid->GetComponentInChildren<Marker>(true), leafMarker);
    Ref<Interface> asInterface = impl;
    EXPECT_TRUE(asInterface);
    // impl sits on mid, so the Ref turns false with the object's destruction, without a frame in
    // between.
    world.Destroy(mid);
    EXPECT_FALSE(asInterface);
}

TEST(Lookups, FindObjectOfTypeGivesTheFirstLiveActiveOneInCreationOrder) {
    TestWorld world;
    auto* first = world.CreateObject("A")->AddComponent<Marker>();
    auto* second = world.CreateObject("B")->AddComponent<Marker>();
    EXPECT_EQ(world.FindFirst<Marker>(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(world.FindFirst<Marker>(), second);
    EXPECT_EQ(world.FindFirst<Marker>(true), first);
    // The first marker is inactive and the second destroyed, so the plain query finds nothing;
    // with true the inactive one counts, the destroyed one does not.
    world.Destroy(second->gameObject());
    EXPECT_EQ(world.FindFirst<Marker>(), nullptr);
    EXPECT_EQ(world.FindAll<Marker>(true).size(), 1u);
}

TEST(Lookups, FindAllKeepsUpWithWhatGoesLiveAndWhatIsFreedAfterTheFirstAsk) {
    TestWorld world;
    auto* a = world.CreateObject("A")->AddComponent<Implementer>();
    EXPECT_EQ(world.FindAll<Interface>().size(), 1u);
    // Asking before any Marker exists matters: the later queries must pick up additions even for a
    // type that had no match the first time.
    EXPECT_TRUE(world.FindAll<Marker>().empty());

    GameObject* b = world.CreateObject("B");
    auto* marker = b->AddComponent<Marker>();
    auto* later = b->AddComponent<Implementer>();
    auto* another = world.CreateObject("C")->AddComponent<Marker>();
    EXPECT_EQ(world.FindAll<Interface>(), (std::vector<Interface*>{a, later}));
    EXPECT_EQ(world.FindAll<Marker>(), (std::vector<Marker*>{marker, another}));

    world.Destroy(marker);
    world.Frames(1);  // freed
    EXPECT_EQ(world.FindAll<Marker>(), (std::vector<Marker*>{another}));
    EXPECT_EQ(world.FindFirst<Interface>(), static_cast<Interface*>(a));
}

TEST(Lookups, PersistentObjectsLiveInTheirOwnSceneAndAreStillFound) {
    TestWorld world;
    GameObject* keep = world.CreateObject("[Keep]");
    world.MakePersistent(keep);
    EXPECT_EQ(keep->scene(), world.persistentScene());
    EXPECT_TRUE(world.activeScene()->rootObjects().empty());
    EXPECT_EQ(world.Find("[Keep]"), keep);
    // The object moved to the persistent scene beforehand, so removing the scene it was created in
    // must not take it along.
    world.RemoveScene(world.activeScene());
    world.Frames(1);
    EXPECT_EQ(world.Find("[Keep]"), keep);
}

TEST(Lookups, TagsAreComparedAndFound) {
    TestWorld world;
    GameObject* go = world.CreateObject("Cam");
    go->tag = "MainCamera";
    EXPECT_TRUE(go->CompareTag("MainCamera"));
    EXPECT_EQ(world.FindWithTag("MainCamera"), go);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);
}

} // namespace
} // namespace engine::testing
