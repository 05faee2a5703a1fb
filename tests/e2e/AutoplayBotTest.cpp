// The bot's sight in the shipped level scenes, in-process: the way to a target keeps clear of
// unbreakable obstacles, and the level watch counts a bounce when the hands do run into one.
#include <optional>

#include <gtest/gtest.h>

#include "LevelRun.h"
#include "engine/app/World.h"
#include "engine/data/Resources.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/RoadView.h"
#include "game/autoplay/WorldScan.h"

namespace level_run {
namespace {

using engine::Vec2;
using engine::Vec3;

class AutoplayBot : public LevelRun {
protected:
    /// A bollard at a point ahead of the player (in his rig's space), standing on the road.
    engine::GameObject* Bollard(Vec3 ahead) {
        const engine::Transform* rig = Hands()->transform();
        Vec3 at = rig->TransformPoint(ahead);
        at.y = 0;
        return world->Instantiate(world->resources().Template("templates/obstacles/Bollard"), at, rig->rotation());
    }
    /// True when a tip on the way touches the footprint (the road moving as the view says).
    static bool WayTouches(const Sources::RoadView& view, const Sources::Reach& way, const Sources::Footprint& plan) {
        Vec2 moved(0);
        for (int k = 1; k <= way.frames; ++k) {
            moved += Sources::Step(way, k, kSpeed);
            for (Vec2 tip : view.tips)
                if (plan.Touches(tip + moved, view.tipRadius, k)) return true;
        }
        return false;
    }
    static constexpr float kSpeed = 0.4f;  // of a reaching tip, units a frame
};

TEST_F(AutoplayBot, TheWayToATargetIsTheQuickestThatKeepsClearOfUnbreakableObstacles) {
    Play(0);
    Sources::RoadView view(Sources::WorldScan(*world), 0.5f);
    view.obstacles.clear();
    ASSERT_NEAR(view.tips[0].x, -0.95f, 0.01f) << "the hands at home";
    const Vec2 road(0, -0.5f);  // things on the road come at the player
    const Sources::Footprint ahead{Vec2(-1.2f, 20), Vec2(1.2f, 21.6f), Vec2(0)};     // a runner keeping pace
    const Sources::Footprint aside{Vec2(3.8f, 20), Vec2(6.2f, 21.6f), Vec2(0)};      // one in the right lane

    std::optional<Sources::Reach> straight = view.WayTo(ahead, kSpeed, 0);
    ASSERT_TRUE(straight);
    EXPECT_EQ(straight->heading, 0);
    EXPECT_EQ(straight->then, 0);
    std::optional<Sources::Reach> clear = view.WayTo(aside, kSpeed, 0);
    ASSERT_TRUE(clear);
    EXPECT_GT(clear->heading, 0);

    // A bollard on the road where that way passes: the way now goes around it.
    const Sources::Footprint bollard{Vec2(2.45f, 11), Vec2(3.55f, 12.1f), road};
    ASSERT_TRUE(WayTouches(view, *clear, bollard));
    view.obstacles = {bollard};
    std::optional<Sources::Reach> around = view.WayTo(aside, kSpeed, 0);
    ASSERT_TRUE(around);
    EXPECT_NE(around->heading, around->then) << "no straight way passes it: this one turns";
    EXPECT_FALSE(WayTouches(view, *around, bollard));
    EXPECT_TRUE(WayTouches(view, *around, aside));

    view.obstacles = {Sources::Footprint{Vec2(-40, 14), Vec2(40, 15), road}};  // a wall across the road
    EXPECT_FALSE(view.WayTo(ahead, kSpeed, 0));
    view.obstacles.clear();
    EXPECT_FALSE(view.WayTo(Sources::Footprint{Vec2(-1, 40), Vec2(1, 41), Vec2(0)}, kSpeed, 0)) << "beyond reach";
    std::optional<Sources::Reach> coming = view.WayTo(Sources::Footprint{ahead.min, ahead.max, road}, kSpeed, 0);
    ASSERT_TRUE(coming);
    EXPECT_LT(coming->frames, straight->frames) << "what the road brings is met sooner";
}

TEST_F(AutoplayBot, TheWatchCountsABounceOffAnUnbreakableObstacle) {
    Play(0);
    Sources::LevelWatch watch;
    watch.Look(*world, Sources::WorldScan(*world));
    Press();
    Frames(10);
    Bollard(Vec3(-0.95f, 0, Tip(LeftHand()).z + 3));  // just ahead of the reaching left hand
    int frames = 0;
    for (int hit = 0; frames < 60 && hit < 10; ++frames) {  // until 10 frames into the bounce
        Frames(1);
        watch.Look(*world, Sources::WorldScan(*world));
        hit += PlayerAnimator()->GetBool("Hit");
    }
    ASSERT_LT(frames, 60) << "the hand never met the bollard";
    ASSERT_TRUE(watch.Unfinished());
    EXPECT_EQ(watch.Unfinished()->bounces, 1);
    EXPECT_FALSE(watch.Unfinished()->won);
}

} // namespace
} // namespace level_run
