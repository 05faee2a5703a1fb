// How the level camera frames the run in each level scene: the player's big head stays below the
// road just ahead (where the runners and their bottles are), his feet stay clear of the screen's
// bottom edge, and the road far ahead is still on screen.
#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/graphics/Camera.h"

namespace level_run {
namespace {

using engine::Vec3;

class Framing : public LevelRun, public ::testing::WithParamInterface<int> {
protected:
    /// Where a world point shows on the view (0 at the bottom, 1 at the top).
    float Height(Vec3 point) const { return engine::Camera::main(*world)->WorldToViewportPoint(point).y; }
};

TEST_P(Framing, TheHeadStaysBelowTheRoadAheadAndTheFeetClearOfTheBottomEdge) {
    Play(GetParam());
    Press();
    Release();
    Seconds(1);
    engine::Transform* cap = Object("Player/Rig/Body/Head/Cap")->transform();
    engine::Transform* foot = Object("Player/Rig/Body/Legs/FootL")->transform();
    const Vec3 ground = foot->position() - Vec3(0, 0.18f, 0);
    const Vec3 ahead = Object("Player")->transform()->forward();
    const float headTop = Height(cap->position() + Vec3(0, 0.5f, 0));
    EXPECT_LT(headTop, Height(ground + ahead * 10.0f)) << "the road 10 units ahead shows above the head";
    EXPECT_GT(Height(ground), 0.1f) << "the feet keep out of the bottom edge";
    EXPECT_LT(Height(ground + ahead * 60.0f), 0.9f) << "the road 60 units ahead is on screen";
}

// The first level of each level scene: day, sunset, night.
INSTANTIATE_TEST_SUITE_P(LevelScenes, Framing, ::testing::Values(0, 5, 10));

} // namespace
} // namespace level_run
