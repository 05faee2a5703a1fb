// Trigger groups: counting down the objects entered, what happens to each, preparing again, and
// entries by colliders of the trigger's own tag.
#include "game/throwmode/TriggerObjectsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/SnippetWorld.h"

namespace {

// Loads a TargetManager with five trigger boxes and moves a kinematic ball through them, recording
// each report as the object's name, the count left and the collider that entered. The action
// chosen at load time decides whether an entered box is hidden, loses its trigger or stays as it
// is. Preparing restores the boxes and the count. A newly set group stays hidden and counts zero
// until it is prepared.
class Group : public ::testing::Test {
protected:
    /// Five trigger boxes in a row at x = 0, 2, 4, 6, 8 (tag "Target"), grouped with this action,
    /// and a ball (tag "Player") that a test moves through them.
    void Build(const std::string& action, const std::string& ballTag = "Player") {
        std::string targets, list;
        for (int i = 0; i < 5; ++i) {
            // Boxes 1 wide stand 2 apart, so a ball of radius 0.2 at one centre cannot touch a
            // neighbour.
            targets += std::string(i ? "," : "") + R"({"name": "T)" + std::to_string(i) + R"(", "tag": "Target", "position": [)" +
                       std::to_string(2 * i) + R"(, 0, 0], "components": [{"type": "BoxCollider", "size": [1, 1, 1]}, {"type": "TriggerObject"}]})";
            list += std::string(i ? "," : "") + "\"Group/T" + std::to_string(i) + ":TriggerObject\"";
        }
        world.Load(R"({"name": "Group", "components": [{"type": "TargetManager", "_actionOnTigger": ")" + action + R"(", "_objects": [)" +
                   list + "]}], \"children\": [" + targets + R"(]},
                   {"name": "Ball", "tag": ")" + ballTag + R"(", "position": [0, 5, 0], "components": [{"type": "Rigidbody", "isKinematic": true},
                     {"type": "SphereCollider", "radius": 0.2}]})");
        // The component is a TargetManager, but the tests use it through its base type.
        group = world.Get<Sources::TriggerObjectsManager>("Group");
        group->OnEnterToObjectEvent.Subscribe([this](int left, Sources::TriggerObject* t, engine::Collider* c) {
            reports.push_back(t->gameObject()->name + " " + std::to_string(left) + " " + c->gameObject()->name);
        });
    }
    /// Puts the ball into target i for a few steps, then lifts it out again.
    void Visit(int i) {
        // The ball stays for three frames so that physics can notice the overlap. Lifting it to y
        // = 5 clears the boxes, which lets a later visit count as a new entry.
        world.Find("Ball")->transform()->SetPosition({2.0f * i, 0, 0});
        world.Frames(3);
        world.Find("Ball")->transform()->SetPosition({2.0f * i, 5, 0});
        world.Frames(3);
    }
    // Looks the box up as a child of the group because it must find hidden boxes too.
    bool Active(int i) { return world.Find("Group")->transform()->Find("T" + std::to_string(i))->gameObject()->activeSelf(); }

    engine::testing::SnippetWorld world{0.02};
    Sources::TriggerObjectsManager* group = nullptr;
    std::vector<std::string> reports;
};

TEST_F(Group, HidingEachEnteredObjectCountsTheGroupDown) {
    Build("DisableObj");
    EXPECT_EQ(group->AmountObjects(), 5);
    Visit(0);
    Visit(3);
    Visit(3);  // gone: nothing to enter
    Visit(1);
    // The count starts at 5 and falls by one with each hidden box: 4, 3, 2. The second visit to T3
    // adds no entry.
    EXPECT_EQ(reports, (std::vector<std::string>{"T0 4 Ball", "T3 3 Ball", "T1 2 Ball"}));
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(2));
    group->Prepare();  // every object back, counted once more
    EXPECT_EQ(group->AmountObjects(), 5);
    EXPECT_TRUE(Active(0));
    Visit(0);
    EXPECT_EQ(reports.back(), "T0 4 Ball");
    // Three reports came before preparing and one after. A second subscription made by Prepare
    // would have doubled the last one.
    EXPECT_EQ(reports.size(), 4u) << "listened to once, however often prepared";
}

TEST_F(Group, WithoutAnActionEveryEntryReportsTheSameCountAndCanComeAgain) {
    Build("None");
    Visit(2);
    Visit(2);
    EXPECT_EQ(reports, (std::vector<std::string>{"T2 5 Ball", "T2 5 Ball"}));
    EXPECT_TRUE(Active(2));
}

TEST_F(Group, SwitchingTheTriggerOffKeepsTheObjectInSight) {
    Build("DisableTrigger");
    // The second visit gives no report because the collider is off, even though the box is still
    // active.
    Visit(4);
    Visit(4);
    EXPECT_EQ(reports, (std::vector<std::string>{"T4 4 Ball"}));
    EXPECT_TRUE(Active(4));
    EXPECT_FALSE(world.Find("Group/T4")->GetComponent<engine::Collider>()->enabled());
    group->Prepare();
    EXPECT_TRUE(world.Find("Group/T4")->GetComponent<engine::Collider>()->enabled());
}

TEST_F(Group, AColliderOfTheTriggersOwnTagIsIgnored) {
    Build("DisableObj", "Target");
    Visit(1);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(Active(1));
}

TEST_F(Group, DestroyedObjectsAreSkippedAndANewGroupReplacesTheOldOneHidden) {
    Build("DisableObj");
    // The group still lists T2, so Prepare has to pass over the dead reference and count the four
    // that remain.
    world.Destroy(world.Find("Group/T2"));
    group->Prepare();
    EXPECT_EQ(group->AmountObjects(), 4);

    std::vector<engine::Ref<Sources::TriggerObject>> fresh{world.Find("Group/T4")->GetComponent<Sources::TriggerObject>()};
    group->SetObjects(fresh);
    // Setting a group hides both the old boxes and the new one, and its count stays 0 until
    // Prepare shows and counts it.
    EXPECT_EQ(group->AmountObjects(), 0);
    EXPECT_FALSE(Active(0));
    EXPECT_FALSE(Active(4));
    group->Prepare();
    EXPECT_EQ(group->AmountObjects(), 1);
    Visit(0);  // no longer in the group, and hidden
    Visit(4);
    EXPECT_EQ(reports, (std::vector<std::string>{"T4 0 Ball"}));

    group->RemoveAllObjects();
    EXPECT_TRUE(group->Objects().empty());
    EXPECT_FALSE(Active(4));
}

} // namespace
