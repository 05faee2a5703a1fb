// The world visits a component in a step (Update, PostUpdate, PhysicsUpdate) only when its type has
// that step's hook, in the order the components went live; the static flag marks a subtree.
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
    world.Frames(1);
    TheJournal().Clear();
    world.Frames(1);
    EXPECT_EQ(TheJournal().entries, (std::vector<std::string>{"B.Update", "A.Update", "B.Update"}));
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
