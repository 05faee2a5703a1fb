// Following a target per axis, at once or smoothly, with an offset.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Rigidbody.h"
#include "support/SnippetWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;
using engine::testing::VecNear;

// Places a follower and its target in a small scene, runs frames and compares where the follower
// ends up. One test covers the choices per axis within a single frame, the other the order of
// following and physics over several frames.
TEST(SmoothFollow, EachAxisFollowsAtOnceSmoothlyOrNotAtAll) {
    struct Case {
        const char* fields;
        Vec3 afterOneFrame;  // of 0.1 s, from (0, 0, 0) after a target at (6, 6, 6) with the offset (0, 1, -2)
    };
    // The goal is the target plus the offset, (6, 7, 4). A speed of 5 over 0.1 s covers half the
    // way, so x goes from 0 to 3. A speed of 0 still creeps as if it were 0.01: 7 * 0.01 * 0.1 =
    // 0.007. An axis that is switched off stays at 0.
    for (Case c : {Case{R"("_xAxisSmooth": false, "_yAxisSmooth": false, "_zAxisSmooth": false)", {6, 7, 4}},
                   Case{R"("_speedAxisX": 5, "_speedAxisY": 0, "_zAxisSmooth": false)", {3, 7 * 0.01f * 0.1f, 4}},
                   Case{R"("_xAxis": false, "_yAxisSmooth": false, "_zAxis": false)", {0, 7, 0}},
                   Case{R"("_xAxis": false, "_yAxis": false, "_zAxis": false)", {0, 0, 0}}}) {
        SCOPED_TRACE(c.fields);
        engine::testing::SnippetWorld world(0.1);
        world.Load(std::string(R"({"name": "Camera", "components": [{"type": "SmoothFollow", "_target": "Ball",
            "_offsetPos": [0, 1, -2], )") + c.fields + R"(}]}, {"name": "Ball", "position": [6, 6, 6]})");
        world.Frames(1);
        EXPECT_TRUE(VecNear(world.Find("Camera")->transform()->position(), c.afterOneFrame));
    }
}

TEST(SmoothFollow, RunsAfterTheTargetHasMovedThisFrame) {
    engine::testing::SnippetWorld world;
    world.Load(R"({"name": "Camera", "components": [{"type": "SmoothFollow", "_target": "Ball", "_xAxisSmooth": false}]},
                  {"name": "Ball", "components": [{"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider"}]})");
    world.Find("Ball")->GetComponent<engine::Rigidbody>()->SetVelocity({3, 0, 0});
    for (int i = 0; i < 10; ++i) {
        world.Frames(1);
        // The comparison is exact: a camera that moved before the physics step would be one step
        // behind the ball.
        EXPECT_EQ(world.Find("Camera")->transform()->position().x, world.Find("Ball")->transform()->position().x);
    }
}

} // namespace
