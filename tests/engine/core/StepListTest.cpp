// The world visits a component in a step (Update, PostUpdate, PhysicsUpdate) only when its type has
// that step's hook and it is active and enabled, in the order the components went live; the static
// flag marks a subtree.
#include <gtest/gtest.h>

#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace engine::testing {
namespace {

class Plain : public Component {};
class Updates : public Component {
public:
    void Update() override { TheJournal().Add(gameObject()->name + ".Update"); }
};
class UpdatesToo : public Updates {};
class Steps : public Component {
public:
    void PostUpdate() override {}
    void PhysicsUpdate() override {}
};

TEST(StepLists, ATypeIsVisitedInTheStepsWhoseHooksItOrABaseOverrides) {
    EXPECT_EQ(Component::StepsOf<Plain>(), 0);
    EXPECT_EQ(Component::StepsOf<Transform>(), 0);
    EXPECT_EQ(Component::StepsOf<Updates>(), Component::UpdateStep);
    EXPECT_EQ(Component::StepsOf<UpdatesToo>(), Component::UpdateStep);
    EXPECT_EQ(Component::StepsOf<Steps>(), Component::PostUpdateStep | Component::PhysicsUpdateStep);
    EXPECT_EQ(Component::StepsOf<Recorder>(), Component::EveryStep);
}

TEST(StepLists, ComponentsUpdateInTheOrderTheyWentLiveAndOnesMadeWithoutTheirTypeInEveryStep) {
    TestWorld world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    b->AddComponent<Updates>();
    a->AddComponent<Plain>();
    a->AddComponent<UpdatesToo>();
    Component* unknown = b->AddComponent(std::make_unique<Updates>());
    EXPECT_EQ(unknown->steps(), Component::EveryStep);
    EXPECT_EQ(a->transform()->steps(), 0);  // an object's own transform is visited in no step
    world.Frames(1);
    TheJournal().Clear();
    world.Frames(1);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"B.Update", "A.Update", "B.Update"}));
}

/// Switches another component on or off in its own Update.
class Switcher : public Updates {
public:
    Component* target = nullptr;
    bool enable = true;
    void Update() override {
        Updates::Update();
        if (target) target->SetEnabled(enable);
        target = nullptr;
    }
};

TEST(StepLists, ComponentsBackFromAnInactiveObjectOrFromBeingDisabledUpdateInTheirOldPlaces) {
    TestWorld world;
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    GameObject* c = world.CreateObject("C");
    for (GameObject* go : {a, b, c}) go->AddComponent<Updates>();
    Component* late = a->AddComponent<Updates>();
    world.Frames(1);
    b->SetActive(false);
    late->SetEnabled(false);
    TheJournal().Clear();
    world.Frames(1);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"A.Update", "C.Update"}));
    b->SetActive(true);
    late->SetEnabled(true);
    TheJournal().Clear();
    world.Frames(1);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"A.Update", "B.Update", "C.Update", "A.Update"}));
}

TEST(StepLists, AComponentSwitchedOnDuringUpdateRunsThatFrameOnlyWhenItsPlaceIsStillAhead) {
    TestWorld world;
    GameObject* first = world.CreateObject("First");
    GameObject* middle = world.CreateObject("Middle");
    GameObject* last = world.CreateObject("Last");
    auto* early = first->AddComponent<Updates>();
    auto* switcher = middle->AddComponent<Switcher>();
    auto* ahead = last->AddComponent<Updates>();
    world.Frames(1);
    early->SetEnabled(false);
    ahead->SetEnabled(false);

    switcher->target = early;  // behind the switcher: waits for the next frame
    TheJournal().Clear();
    world.Frames(1);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"Middle.Update"}));
    switcher->target = ahead;  // ahead of it: runs at once
    TheJournal().Clear();
    world.Frames(1);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"First.Update", "Middle.Update", "Last.Update"}));

    switcher->target = ahead;  // and switched off again before its turn, it is skipped
    switcher->enable = false;
    TheJournal().Clear();
    world.Frames(1);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"First.Update", "Middle.Update"}));
}

TEST(StaticFlag, ReachesTheSubtreeAsItIsAndCopiesKeepEachObjectsOwn) {
    TestWorld world;
    GameObject* tile = world.CreateObject("Tile");
    GameObject* scenery = world.CreateObject("Scenery", tile->transform());
    tile->SetStatic(true);
    GameObject* later = world.CreateObject("Later", tile->transform());
    EXPECT_TRUE(scenery->isStatic());
    EXPECT_FALSE(later->isStatic());

    scenery->SetStatic(false);
    GameObject* copy = world.Instantiate(tile);
    EXPECT_TRUE(copy->isStatic());
    EXPECT_FALSE(copy->transform()->GetChild(0)->gameObject()->isStatic());
}

} // namespace
} // namespace engine::testing
