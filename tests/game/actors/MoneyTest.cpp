// A coin flies straight to its target at its speed, without overshooting; within 0.5 units of the
// target it is collected on its next frame (before any move): it deactivates and adds the tuned
// score to the stored score, one coin after another.
#include <gtest/gtest.h>

#include "engine/app/Prefs.h"
#include "engine/data/PrefStore.h"
#include "game/actors/Money.h"
#include "game/level/RoadFixture.h"
#include "support/VecNear.h"

namespace road_testing {
namespace {

using engine::Vec3;
using engine::testing::VecNear;

struct FlightCase {
    const char* name;
    float distance;
    float speed;         // units per second; frames are 1/60 s
    int framesToCollect; // frames after StartMove until the coin is collected
    Vec3 afterFirstFrame;
};

class CoinFlight : public RoadFixture, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(CoinFlight, IsCollectedWithinHalfAUnitOnTheFrameAfterItGetsThere) {
    const FlightCase& c = GetParam();
    WriteConfig(R"("moneyScore": 7)", "");
    MakeWorld(1);
    engine::Prefs::SetInt("pref_score", 30);
    auto* coin = world->CreateObject("Coin")->AddComponent<Sources::Money>();
    coin->StartMove(Vec3(c.distance, 0, 0), c.speed, nullptr);
    for (int frame = 1; frame <= c.framesToCollect; ++frame) {
        EXPECT_TRUE(coin->gameObject()->activeSelf()) << "frame " << frame;
        world->Frames(1);
        if (frame == 1) EXPECT_TRUE(VecNear(coin->transform()->position(), c.afterFirstFrame, 1e-4f));
    }
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(engine::Prefs::GetInt("pref_score"), 37);
    world->Frames(3);
    EXPECT_EQ(engine::Prefs::GetInt("pref_score"), 37) << "counted once";
}

INSTANTIATE_TEST_SUITE_P(
    Distances, CoinFlight,
    ::testing::Values(FlightCase{"WithinHalfAUnit", 0.4f, 60, 1, Vec3(0, 0, 0)},
                      FlightCase{"ReachedInOneFrame", 0.9f, 60, 2, Vec3(0.9f, 0, 0)},
                      FlightCase{"ThreeFramesOut", 3, 60, 4, Vec3(1, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace road_testing
