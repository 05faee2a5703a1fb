// The level scenes, headless: a press starts the run; after a minute of play the road has grown
// ahead of the player, its runs of one direction have the drawn lengths and alternate straight and
// sideways, no two consecutive tiles share a template, and the turn sections match the tiles.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RoadFixture.h"
#include "engine/data/SceneManager.h"
#include "game/level/FollowSpline.h"

namespace road_testing {
namespace {

using Dir = Sources::ELevelGeneratorDirection;

class LevelScene : public ::testing::TestWithParam<const char*> {
protected:
    LevelScene() { Sources::Game::ResetStatics(); }
    ~LevelScene() override { Sources::Game::ResetStatics(); }
};

TEST_P(LevelScene, AMinuteOfPlayGrowsTheRoadAheadInAlternatingRunsOfTheDrawnLengths) {
    engine::testing::TestWorld world(1.0 / 60.0, 7);
    world.app().contentPath = TEST_CONTENT_DIR;
    world.sceneManager().SetBuildList({GetParam()});
    world.sceneManager().LoadScene(0);
    auto* generator = world.FindFirst<Sources::LevelGenerator>();
    ASSERT_NE(generator, nullptr);
    engine::GameObject* player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    const int initial = generator->SectionCount();
    world.Frames(5);
    EXPECT_EQ(player->transform()->position(), engine::Vec3(0, 4.4f, -45));  // nothing moves before the press

    engine::InputEvent press;
    press.type = engine::InputEvent::Type::PointerDown;
    press.position = engine::Vec2(540, 900);
    world.QueueInput(press);
    world.RunSeconds(60);

    const auto* follow = player->GetComponent<Sources::FollowSpline>();
    EXPECT_GT(follow->Rate(), 15);  // about 60 / 3.2 sections
    const std::vector<engine::Transform*> tiles = world.Find("Tiles")->transform()->children();
    ASSERT_EQ(static_cast<int>(tiles.size()), generator->SectionCount());
    EXPECT_GE(generator->SectionCount(), initial + static_cast<int>(follow->Rate()));  // one tile per tile passed
    EXPECT_GT(generator->SectionCount() - 1, static_cast<int>(follow->Rate()) + 5);   // and still well ahead

    const Sources::Config& config = Sources::Game::Config();
    std::vector<int> turns;
    int runStart = 0;
    int run = 0;  // runs alternate: straight, sideways, straight, ...
    for (int i = 1; i <= static_cast<int>(tiles.size()); ++i) {
        const bool runEnds = i == static_cast<int>(tiles.size()) ||
                             DirectionOf(tiles[static_cast<size_t>(i)]) != DirectionOf(tiles[static_cast<size_t>(i - 1)]);
        if (i < static_cast<int>(tiles.size())) {
            EXPECT_NE(tiles[static_cast<size_t>(i)]->gameObject()->name, tiles[static_cast<size_t>(i - 1)]->gameObject()->name)
                << "tile " << i;
        }
        if (!runEnds) continue;
        const Dir dir = DirectionOf(tiles[static_cast<size_t>(runStart)]);
        const int length = i - runStart;
        EXPECT_EQ(dir == Dir::Forward, run % 2 == 0) << "run from tile " << runStart;
        EXPECT_NE(dir, Dir::Empty) << "run from tile " << runStart;
        if (i < static_cast<int>(tiles.size())) {  // the last run may still be growing
            EXPECT_GE(length, config.MinTemplatesToTurn() + 1) << "run from tile " << runStart;
            EXPECT_LE(length, config.MaxTemplatesToTurn()) << "run from tile " << runStart;
            turns.push_back(i - 1);
        }
        runStart = i;
        ++run;
    }
    EXPECT_EQ(generator->TurnSections(), turns);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelScene, ::testing::Values("scenes/Level1", "scenes/Level2", "scenes/Level3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param).substr(std::string("scenes/").size());
                         });

} // namespace
} // namespace road_testing
