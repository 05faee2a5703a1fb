// Calls made when a trigger contact begins, for the tags that count.
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/data/DataTestComponents.h"
#include "engine/physics/TriggerCalls.h"

namespace engine::testing {
namespace {

class TriggerCallsTest : public PhysicsTest {
protected:
    /// A trigger at the origin whose contacts ring the bell "Sound", for these tags.
    void MakeHand(std::vector<std::string> tags) {
        GameObject* hand = Object("Hand", Vec3(0));
        AddBox(hand, Vec3(1), true);
        auto* calls = hand->AddComponent<TriggerCalls>();
        calls->tags = std::move(tags);
        auto* bell = Object("Sound", Vec3(0, 50, 0))->AddComponent<TestBell>();
        bell->rung = &rung;
        calls->onTriggerBegin.push_back(MethodCall{bell, "Ring"});
    }
    /// Moves a collider of this tag into the hand, out again and back in.
    void PassThrough(const std::string& name, const std::string& tag) {
        GameObject* other = Object(name, Vec3(5, 0, 0));
        other->tag = tag;
        AddBox(other, Vec3(1));
        for (float x : {5.0f, 0.0f, 5.0f, 0.2f}) {
            other->transform()->SetPosition(Vec3(x, 0, 0));
            world.Frames(1);
        }
        world.Destroy(other);
        world.Frames(1);
    }
    std::vector<std::string> rung;
};

TEST_F(TriggerCallsTest, EveryEntryOfAnObjectWithATagThatCountsMakesTheCalls) {
    struct Case {
        std::vector<std::string> tags;
        size_t runnerRings, crateRings;
    };
    for (const Case& c : {Case{{"BeerMan"}, 2, 0}, Case{{"BeerMan", "Obstacle"}, 2, 2}, Case{{}, 2, 2}}) {
        rung.clear();
        MakeHand(c.tags);
        PassThrough("Runner", "BeerMan");
        EXPECT_EQ(rung.size(), c.runnerRings) << c.tags.size();
        PassThrough("Crate", "Obstacle");
        EXPECT_EQ(rung.size(), c.runnerRings + c.crateRings) << c.tags.size();
        world.Destroy(world.Find("Hand"));
        world.Destroy(world.Find("Sound"));
        world.Frames(1);
    }
}

} // namespace
} // namespace engine::testing
