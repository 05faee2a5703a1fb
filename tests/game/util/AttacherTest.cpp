// Moving an object between its default and external parents, and back to its starting local pose.
#include <gtest/gtest.h>

#include "game/util/Attacher.h"
#include "support/SnippetWorld.h"
#include "support/VecNear.h"

namespace {

using engine::testing::VecNear;
using engine::Vec3;

// Checks how an Attacher moves its object between two configured parents and what becomes of the
// pose on the way. The builder loads a small scene from JSON and hands back the component, which
// the tests drive before comparing the transform's parent and pose. The flag given to the builder
// decides whether coming back restores the starting local pose or leaves the object where it
// stands in the world.
class Attaching : public ::testing::Test {
protected:
    /// A ball held in a hand at local (0, 0.5, 0.2), turned 30° about y, with the world as the
    /// external parent.
    Sources::Attacher* Ball(bool saveStart) {
        world.Load(R"({"name": "Hand", "position": [1, 2, 3], "rotation": [0, 90, 0], "children": [
                        {"name": "Ball", "position": [0, 0.5, 0.2], "rotation": [0, 30, 0], "components": [{"type": "Attacher",
                         "_defaultParent": "Hand", "_externalParent": "Flight", "_saveStartedRotAndPos": )" +
                   std::string(saveStart ? "true" : "false") + R"(}]}]},
                      {"name": "Flight"})");
        return world.Get<Sources::Attacher>("Hand/Ball");
    }
    engine::testing::SnippetWorld world;
};

TEST_F(Attaching, LeavingTheHandKeepsTheWorldPoseAndComingBackRestoresTheStartingLocalPose) {
    Sources::Attacher* ball = Ball(true);
    engine::Transform* t = ball->transform();
    // The hand stands at (1, 2, 3) turned 90° about y, so the local offset (0, 0.5, 0.2) puts the
    // ball at about (1.2, 2.5, 3).
    const Vec3 held = t->position();
    ball->AttachToExternalParent();
    EXPECT_EQ(t->parent(), world.Find("Flight")->transform());
    EXPECT_TRUE(VecNear(t->position(), held));
    // Moved and turned while away, so the final checks pass only if the stored local pose is put
    // back along with the parent.
    t->SetPosition({9, 9, 9});
    t->SetEulerAngles({45, 0, 0});
    ball->AttachToDefaultParent();
    EXPECT_EQ(t->parent(), world.Find("Hand")->transform());
    EXPECT_TRUE(VecNear(t->localPosition(), {0, 0.5f, 0.2f}));
    EXPECT_TRUE(VecNear(t->localEulerAngles(), {0, 30, 0}, 1e-3f));
}

TEST_F(Attaching, WithoutAStoredPoseComingBackKeepsTheWorldPose) {
    Sources::Attacher* ball = Ball(false);
    engine::Transform* t = ball->transform();
    ball->AttachToExternalParent();
    t->SetPosition({9, 9, 9});
    ball->AttachToDefaultParent();
    EXPECT_EQ(t->parent(), world.Find("Hand")->transform());
    EXPECT_TRUE(VecNear(t->position(), {9, 9, 9}));
}

TEST_F(Attaching, AMissingParentMeansTheSceneRoot) {
    Sources::Attacher* ball = Ball(true);
    // The ball hangs under the hand, so it outlives its external parent.
    world.Destroy(world.Find("Flight"));
    ball->AttachToExternalParent();
    EXPECT_EQ(ball->transform()->parent(), nullptr);
}

} // namespace
