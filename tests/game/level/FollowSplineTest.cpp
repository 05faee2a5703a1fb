// The spline follower: sections per second, the speed factor, the wrap at the end of the spline,
// and restarting from startRate.
#include <gtest/gtest.h>

#include "engine/motion/Spline.h"
#include "game/level/FollowSpline.h"
#include "support/TestWorld.h"
#include "support/VecNear.h"

namespace {

using engine::Vec3;
using engine::testing::TestWorld;
using Sources::FollowSpline;

/// A spline of `nodes` nodes 10 apart along +z, and a follower object on it.
struct Track {
    // With five nodes the track runs from z 0 to z 40 in four sections, so the rate goes from 0 to
    // 4 and a whole rate is a node index.
    explicit Track(TestWorld& world, int nodes, float durationInSecond, float startRate = 0) {
        engine::GameObject* road = world.CreateObject("Road");
        spline = road->AddComponent<engine::Spline>();
        std::vector<engine::SplineNode> list;
        for (int i = 0; i < nodes; ++i) {
            const float z = 10.0f * static_cast<float>(i);
            list.push_back({Vec3(0, 0, z), Vec3(0, 0, z + 3)});
        }
        spline->SetNodes(list);
        body = world.CreateObject("Player")->transform();
        // The component sits on the road, not on the object it moves; it reaches the player only
        // through the follower field. All its fields are set before StartFollow is called or a
        // frame is run.
        follow = road->AddComponent<FollowSpline>();
        follow->follower = body;
        follow->spline = spline;
        follow->durationInSecond = durationInSecond;
        follow->startRate = startRate;
    }
    engine::Spline* spline;
    engine::Transform* body;
    FollowSpline* follow;
};

// The expected rate is seconds * speed / durationInSecond. For example 1 * 0.75 / 2 = 0.375, and
// 8/3 * 0.75 / 2 = 1.
struct PaceCase {
    const char* name;
    float durationInSecond;
    float speed;
    double seconds;
    float rate;
};

class FollowerPace : public ::testing::TestWithParam<PaceCase> {};

TEST_P(FollowerPace, CoversSectionsAtDurationOverSpeed) {
    const PaceCase& c = GetParam();
    TestWorld world;
    Track track(world, 5, c.durationInSecond);
    track.follow->SetSpeed(c.speed);
    track.follow->StartFollow();
    world.RunSeconds(c.seconds);
    EXPECT_NEAR(track.follow->Rate(), c.rate, 1e-4f);
    // The body is compared with the spline sampled at the follower's own rate, so this checks
    // placement alone and a small pace error does not count twice.
    EXPECT_TRUE(engine::testing::VecNear(track.body->localPosition(), track.spline->GetSample(track.follow->Rate()).location));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FollowerPace,
    ::testing::Values(PaceCase{"TwoSecondsPerSectionIsHalfwayAfterOne", 2, 1, 1, 0.5f},
                      PaceCase{"SpeedThreeQuartersIsThreeEighthsAfterOne", 2, 0.75f, 1, 0.375f},
                      PaceCase{"SpeedThreeQuartersTakesFourThirdsAsLongPerSection", 2, 0.75f, 8.0 / 3.0, 1.0f}),
    [](const ::testing::TestParamInfo<PaceCase>& info) { return std::string(info.param.name); });

TEST(FollowSpline, PastTheLastNodeTheRateWrapsOnceButTheEndItselfIsKept) {
    TestWorld world(0.0625);  // 1/16 s: every step adds exactly 0.5 with 0.125 s per section
    // The first frame goes from 3.5 to 4.0, the last node at z 40, and stays there. The second
    // reaches 4.5 and wraps by the four sections to 0.5. These numbers are exact in binary, so
    // EXPECT_EQ works.
    Track track(world, 5, 0.125f, 3.5f);
    track.follow->StartFollow();
    world.Frames(1);
    EXPECT_EQ(track.follow->Rate(), 4.0f);
    EXPECT_TRUE(engine::testing::VecNear(track.body->localPosition(), Vec3(0, 0, 40)));
    world.Frames(1);
    EXPECT_EQ(track.follow->Rate(), 0.5f);

    TestWorld quarter(1.0 / 60.0);
    // Here the start rate already lies past the end: 4.2 + 0.05 = 4.25, which wraps to 0.25 and
    // puts the body in the first section, below z 10.
    Track wrap(quarter, 5, 1.0f / 3.0f, 4.2f);  // one frame adds 0.05
    wrap.follow->StartFollow();
    quarter.Frames(1);
    EXPECT_NEAR(wrap.follow->Rate(), 0.25f, 1e-4f);
    EXPECT_LT(wrap.body->localPosition().z, 10);  // back near the start
}

TEST(FollowSpline, StoppedItLeavesTheFollowerAloneAndStartingAgainJumpsBackToStartRate) {
    TestWorld world;
    Track track(world, 5, 1, 0.5f);
    world.Frames(10);
    EXPECT_EQ(track.body->localPosition(), Vec3(0));  // not started: nothing placed
    track.follow->StartFollow();
    world.RunSeconds(1);
    // One second at one second per section adds 1 to the start rate of 0.5. The value is kept so
    // that the stopped second can be compared exactly.
    const float rate = track.follow->Rate();
    EXPECT_NEAR(rate, 1.5f, 1e-4f);
    track.follow->StopFollow();
    const Vec3 where = track.body->localPosition();
    world.RunSeconds(1);
    EXPECT_EQ(track.follow->Rate(), rate);
    EXPECT_EQ(track.body->localPosition(), where);

    track.follow->StartFollow();
    // The rate is back at 0.5 as soon as StartFollow returns, before any frame has run. The next
    // frame then adds 1/60, so the body stands well behind where it stopped.
    EXPECT_EQ(track.follow->Rate(), 0.5f);
    world.Frames(1);
    EXPECT_NEAR(track.follow->Rate(), 0.5f + 1.0f / 60.0f, 1e-5f);
    EXPECT_LT(track.body->localPosition().z, where.z);
}

} // namespace
